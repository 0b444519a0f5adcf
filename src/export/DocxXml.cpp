/*
 * Builds WordprocessingML fragments as strings, each builder wrapping the output of smaller ones.
 * Callers compose them bottom up: Run or RunsStackingFractions goes into Paragraph, a paragraph
 * into a Cell, cells into TableRow, and rows into Table. SplitFractions finds fractions written as
 * digits/digits, and RunsStackingFractions emits them as Office Math elements. The writer of the
 * root element must then declare the math namespace, which HoldsMath helps it find out. Text
 * passes through EscapeXml, and lengths in points pass through Twips.
 */
#include "export/DocxXml.h"

#include <cmath>
#include <numeric>

namespace tandrel::docx {

namespace {

// The characters below U+0020 that XML 1.0 allows.
bool AllowedControl(char c) { return c == '\t' || c == '\n' || c == '\r'; }

// The font size is in half-points: 10.5 points gives lround(21.0) = 21, and 12 gives 24. The same
// value goes into both w:sz and w:szCs, so complex-script text gets the same size.
std::string RunProperties(const RunStyle& style) {
  const std::string halfPoints = std::to_string(static_cast<int>(std::lround(style.size * 2)));
  std::string properties = "<w:rPr>";
  if (style.bold) properties += "<w:b/><w:bCs/>";
  // Spacing is written only when positive; 0.5 points becomes Twips(0.5) = 10.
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
  // Reached only by a value the switch does not name, which then aligns left.
  return "left";
}

std::string Border(const char* edge, bool drawn) {
  // An undrawn edge is written explicitly as nil rather than left out, so each cell states all
  // four of its edges itself.
  if (!drawn) return std::string("<w:") + edge + " w:val=\"nil\"/>";
  return std::string("<w:") + edge +
         " w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"/>";
}

std::string CellXml(const Cell& cell) {
  std::string xml =
      "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(Twips(cell.width)) + "\" w:type=\"dxa\"/>";
  // gridSpan is written only for cells covering more than one grid column; a lone column needs
  // none.
  if (cell.span > 1) xml += "<w:gridSpan w:val=\"" + std::to_string(cell.span) + "\"/>";
  xml += "<w:tcBorders>" + Border("top", cell.edges.top) + Border("left", cell.edges.left) +
         Border("bottom", cell.edges.bottom) + Border("right", cell.edges.right) +
         "</w:tcBorders><w:vAlign w:val=\"" + (cell.top ? "top" : "center") + "\"/></w:tcPr>";
  // A cell must hold a paragraph, even an empty one.
  xml += cell.paragraph.empty() ? Paragraph({}) : cell.paragraph;
  return xml + "</w:tc>";
}

// A mixed number's whole part and its fraction are joined by this in a printed text: "1又1/2".
constexpr std::string_view kMixedJoin = "又";

// Only ASCII digits count, so full-width digits never form a fraction.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the digits that end just before `end` begin.
std::size_t DigitsBefore(std::string_view text, std::size_t end) {
  while (end > 0 && IsDigit(text[end - 1])) --end;
  return end;
}

// Where the digits that begin at `start` end.
std::size_t DigitsAfter(std::string_view text, std::size_t start) {
  while (start < text.size() && IsDigit(text[start])) ++start;
  return start;
}

// A run of a formula: digits upright, bold as the style asks, at the size of the text around.
std::string MathRun(std::string_view text, const RunStyle& style) {
  // Bold reaches a formula both through m:sty and through w:rPr. RunProperties gets only size and
  // bold, so underline, spacing and box never reach a formula.
  const std::string weight = style.bold ? "<m:rPr><m:sty m:val=\"b\"/></m:rPr>" : "";
  return "<m:r>" + weight + RunProperties({style.size, style.bold, false}) + "<m:t>" +
         EscapeXml(text) + "</m:t></m:r>";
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
        // Other bytes below 0x20 are dropped. Bytes at or above it, including every byte of a
        // UTF-8 sequence, pass through unchanged.
        if (static_cast<unsigned char>(c) >= 0x20 || AllowedControl(c)) escaped += c;
    }
  }
  return escaped;
}

// Examples: 12.5 points gives 250, and 0.03 gives lround(0.6) = 1.
int Twips(double points) { return static_cast<int>(std::lround(points * 20)); }

std::string Run(std::string_view text, const RunStyle& style) {
  return "<w:r>" + RunProperties(style) + "<w:t xml:space=\"preserve\">" + EscapeXml(text) +
         "</w:t></w:r>";
}

// Each '/' is tried in turn, and it counts only with digits right before and right after it.
// Worked example, "1又1/2+3/4": the first slash gives 1 over 2, and the "1" before 又 becomes its
// whole part. That yields the pieces {whole "1", 1/2}, the plain "+", and {3/4} with empty text.
std::vector<TextPiece> SplitFractions(std::string_view text) {
  std::vector<TextPiece> pieces;
  std::size_t from = 0;
  std::size_t plainFrom = 0;
  while (true) {
    const std::size_t bar = text.find('/', from);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
    const std::size_t numeratorAt = DigitsBefore(text, bar);
    const std::size_t end = DigitsAfter(text, bar + 1);
    // A slash without digits on both sides, as in "a/b" or "3/", stays in the plain text; `from`
    // has already moved past it.
    if (numeratorAt == bar || end == bar + 1) continue;
    std::size_t start = numeratorAt;
    std::string_view whole;
    if (text.substr(0, numeratorAt).ends_with(kMixedJoin)) {
      const std::size_t join = numeratorAt - kMixedJoin.size();
      const std::size_t wholeAt = DigitsBefore(text, join);
      // With no digits before 又, the fraction stands alone and 又 stays in the preceding plain
      // text.
      if (wholeAt < join) {
        whole = text.substr(wholeAt, join - wholeAt);
        start = wholeAt;
      }
    }
    // Plain text between the previous fraction and this one becomes its own piece, and only when
    // it is non-empty.
    if (start > plainFrom) pieces.push_back({text.substr(plainFrom, start - plainFrom), {}, {}});
    pieces.push_back(
        {whole, text.substr(numeratorAt, bar - numeratorAt), text.substr(bar + 1, end - bar - 1)});
    plainFrom = end;
    from = end;
  }
  if (plainFrom < text.size()) pieces.push_back({text.substr(plainFrom), {}, {}});
  return pieces;
}

std::string RunsStackingFractions(std::string_view text, const RunStyle& style) {
  // Text without any slash skips the split and yields exactly one Run.
  if (text.find('/') == std::string_view::npos) return Run(text, style);
  std::string runs;
  for (const TextPiece& piece : SplitFractions(text)) {
    if (!piece.Stacked()) {
      runs += Run(piece.text, style);
      continue;
    }
    // The whole part goes inside the same oMath, before m:f, so it prints beside its fraction.
    const std::string whole = piece.text.empty() ? std::string() : MathRun(piece.text, style);
    runs += "<m:oMath>" + whole + "<m:f><m:num>" + MathRun(piece.numerator, style) +
            "</m:num><m:den>" + MathRun(piece.denominator, style) + "</m:den></m:f></m:oMath>";
  }
  return runs;
}

bool HoldsMath(std::string_view xml) { return xml.find("<m:oMath>") != std::string_view::npos; }

// The run "1" is a placeholder shown until the reader computes the field. The instruction is
// padded with a space on each side.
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
  // A box (boxInset >= 0) draws all four paragraph borders. The indent branch below then uses the
  // inset on both sides, and rightIndent is ignored.
  if (style.boxInset >= 0) {
    xml += "<w:pBdr>" + Border("top", true) + Border("left", true) + Border("bottom", true) +
           Border("right", true) + "</w:pBdr>";
  }
  if (!style.tabs.empty()) xml += "<w:tabs>" + style.tabs + "</w:tabs>";
  // Spacing before and after is always zero. The line height is exact only when set; otherwise the
  // font decides.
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
  // An exact one-point line keeps the break's paragraph from taking a full line of height on the
  // page it ends.
  return Paragraph("<w:r><w:br w:type=\"page\"/></w:r>", {.lineHeight = 1.0});
}

std::string TableRow(const std::vector<Cell>& cells, double height) {
  // cantSplit and an exact height keep every row at its set size, whatever its content.
  std::string xml = "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" +
                    std::to_string(Twips(height)) + "\" w:hRule=\"exact\"/></w:trPr>";
  for (const Cell& cell : cells) xml += CellXml(cell);
  return xml + "</w:tr>";
}

// The table width is the sum of the column widths. With fixed layout, the grid widths are used
// rather than widths fitted to the content.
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
