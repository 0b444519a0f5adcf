#include "export/DocxXml.h"

#include <cmath>
#include <numeric>

namespace tandrel::docx {

namespace {

// The characters below U+0020 that XML 1.0 allows.
bool AllowedControl(char c) { return c == '\t' || c == '\n' || c == '\r'; }

std::string RunProperties(const RunStyle& style) {
  const std::string halfPoints = std::to_string(static_cast<int>(std::lround(style.size * 2)));
  std::string properties = "<w:rPr>";
  if (style.bold) properties += "<w:b/><w:bCs/>";
  if (style.letterSpacing > 0) {
    properties += "<w:spacing w:val=\"" + std::to_string(Twips(style.letterSpacing)) + "\"/>";
  }
  properties += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
  if (style.underline) properties += "<w:u w:val=\"single\"/>";
  if (style.boxed)
    properties += "<w:bdr w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"/>";
  return properties + "</w:rPr>";
}

const char* AlignWord(Align align) {
  switch (align) {
    case Align::Left:
      return "left";
    case Align::Center:
      return "center";
    case Align::Right:
      return "right";
  }
  return "left";
}

std::string Border(const char* edge, bool drawn) {
  if (!drawn) return std::string("<w:") + edge + " w:val=\"nil\"/>";
  return std::string("<w:") + edge +
         " w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"/>";
}

std::string CellXml(const Cell& cell) {
  std::string xml =
      "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(Twips(cell.width)) + "\" w:type=\"dxa\"/>";
  if (cell.span > 1) xml += "<w:gridSpan w:val=\"" + std::to_string(cell.span) + "\"/>";
  xml += "<w:tcBorders>" + Border("top", cell.edges.top) + Border("left", cell.edges.left) +
         Border("bottom", cell.edges.bottom) + Border("right", cell.edges.right) +
         "</w:tcBorders><w:vAlign w:val=\"" + (cell.top ? "top" : "center") + "\"/></w:tcPr>";
  // A cell must hold a paragraph, even an empty one.
  xml += cell.paragraph.empty() ? Paragraph({}) : cell.paragraph;
  return xml + "</w:tc>";
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || AllowedControl(c)) escaped += c;
    }
  }
  return escaped;
}

int Twips(double points) { return static_cast<int>(std::lround(points * 20)); }

std::string Run(std::string_view text, const RunStyle& style) {
  return "<w:r>" + RunProperties(style) + "<w:t xml:space=\"preserve\">" + EscapeXml(text) +
         "</w:t></w:r>";
}

std::string FieldRun(std::string_view instruction, const RunStyle& style) {
  return "<w:fldSimple w:instr=\" " + EscapeXml(instruction) + " \">" + Run("1", style) +
         "</w:fldSimple>";
}

std::string TabRun() { return "<w:r><w:tab/></w:r>"; }

std::string TabStop(std::string_view kind, double position) {
  return "<w:tab w:val=\"" + std::string(kind) + "\" w:pos=\"" + std::to_string(Twips(position)) +
         "\"/>";
}

std::string Paragraph(const std::string& runs, const ParagraphStyle& style) {
  std::string xml = "<w:p><w:pPr>";
  if (style.keepWithNext) xml += "<w:keepNext/>";
  if (style.boxInset >= 0) {
    xml += "<w:pBdr>" + Border("top", true) + Border("left", true) + Border("bottom", true) +
           Border("right", true) + "</w:pBdr>";
  }
  if (!style.tabs.empty()) xml += "<w:tabs>" + style.tabs + "</w:tabs>";
  xml += "<w:spacing w:before=\"0\" w:after=\"0\"";
  if (style.lineHeight > 0) {
    xml += " w:line=\"" + std::to_string(Twips(style.lineHeight)) + "\" w:lineRule=\"exact\"";
  }
  xml += "/>";
  if (style.boxInset >= 0) {
    const std::string inset = std::to_string(Twips(style.boxInset));
    xml += "<w:ind w:left=\"" + inset + "\" w:right=\"" + inset + "\"/>";
  } else if (style.rightIndent > 0) {
    xml += "<w:ind w:right=\"" + std::to_string(Twips(style.rightIndent)) + "\"/>";
  }
  xml += "<w:jc w:val=\"" + std::string(AlignWord(style.align)) + "\"/></w:pPr>";
  return xml + runs + "</w:p>";
}

std::string PageBreak() {
  return Paragraph("<w:r><w:br w:type=\"page\"/></w:r>", {.lineHeight = 1.0});
}

std::string TableRow(const std::vector<Cell>& cells, double height) {
  std::string xml = "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" +
                    std::to_string(Twips(height)) + "\" w:hRule=\"exact\"/></w:trPr>";
  for (const Cell& cell : cells) xml += CellXml(cell);
  return xml + "</w:tr>";
}

std::string Table(const std::vector<double>& columnWidths, const std::string& rows, bool centred) {
  const double total = std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
  std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(Twips(total)) +
                    "\" w:type=\"dxa\"/><w:jc w:val=\"" + (centred ? "center" : "left") +
                    "\"/><w:tblLayout w:type=\"fixed\"/>"
                    "<w:tblCellMar><w:left w:w=\"20\" w:type=\"dxa\"/><w:right w:w=\"20\" "
                    "w:type=\"dxa\"/></w:tblCellMar><w:tblLook w:val=\"0000\"/></w:tblPr>"
                    "<w:tblGrid>";
  for (const double width : columnWidths) {
    xml += "<w:gridCol w:w=\"" + std::to_string(Twips(width)) + "\"/>";
  }
  return xml + "</w:tblGrid>" + rows + "</w:tbl>";
}

}  // namespace tandrel::docx
