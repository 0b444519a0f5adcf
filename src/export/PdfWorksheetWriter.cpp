/*
 * Collects the rows handed over by the worksheet row loop as pairs of a first exercise index and a
 * count. Save lays the rows out with a Chinese font, paints the layout through a QPdfWriter into
 * an in-memory buffer, renames the radical glyph names after their ideographs, and writes the
 * bytes in one go. LayOutPages does the font checks and layout that both Save and printing use.
 * MakePdfDocument also serves the sheet writer, adding XMP metadata when given.
 */
#include "export/PdfWorksheetWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPdfWriter>

#include <utility>

#include "export/PdfPainter.h"
#include "export/PdfTextMapping.h"
#include "files/SaveWholeFile.h"

namespace tandrel {

namespace {

// PaintLayout scales by logicalDpiX / 72, so 1200 dpi gives about 16.67 device dots per layout
// point.
constexpr int kResolution = 1200;  // dots per inch of the PDF's drawing

}  // namespace

PdfWorksheetWriter::PdfWorksheetWriter(const GeneratedWorksheet& worksheet)
    : m_worksheet(worksheet) {}

// With the family given, even an empty one is used instead of searching the system; an empty
// family leads to the missing-font failure.
PdfWorksheetWriter::PdfWorksheetWriter(const GeneratedWorksheet& worksheet,
                                       std::optional<QString> family)
    : m_worksheet(worksheet), m_family(std::move(family)), m_familyGiven(true) {}

void PdfWorksheetWriter::BeginRow() { m_rows.push_back({0, 0}); }

void PdfWorksheetWriter::AddExercise(int exerciseIndex) {
  // An exercise that arrives before any BeginRow opens a row of its own.
  if (m_rows.empty()) m_rows.push_back({0, 0});
  pdf::PdfRow& row = m_rows.back();
  // For example, BeginRow, AddExercise(4), AddExercise(5) gives the row {first 4, count 2}; only
  // the first index is stored, and later exercises only add to the count.
  if (row.count == 0) row.first = exerciseIndex;
  ++row.count;
}

// The row was counted exercise by exercise.
void PdfWorksheetWriter::EndRow(int) {}

PdfWorksheetWriter::Pages PdfWorksheetWriter::LayOutPages() const {
  Pages pages;
  // Fonts are found and measured through the graphical part of Qt.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    pages.failure = "无法生成PDF文件：程序未以图形方式启动，无法读取字体。";
    return pages;
  }
  const std::optional<QString> family = m_familyGiven ? m_family : pdf::FindChineseFamily();
  if (!family) {
    pages.failure = "未找到中文字体（Noto Sans CJK），无法生成PDF文件。";
    return pages;
  }
  // The font is kept in Pages so that whoever paints the layout uses the same font it was measured
  // with.
  pages.font.emplace(*family);
  pages.layout = pdf::LayOutWorksheet(m_worksheet, m_rows, *pages.font);
  return pages;
}

std::optional<std::string> PdfWorksheetWriter::Save(const QString& path) {
  const Pages pages = LayOutPages();
  if (pages.failure) return pages.failure;
  const PdfDocument document = MakePdfDocument(pages.layout, *pages.font);
  if (document.failure) return document.failure;
  return SaveWholeFile(path, document.bytes);
}

PdfDocument MakePdfDocument(const pdf::PdfLayout& layout, const pdf::PdfFont& font,
                            const QByteArray& xmp) {
  PdfDocument document;
  {
    QBuffer buffer(&document.bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setTitle(QStringLiteral("题目列表"));
    writer.setCreator(QStringLiteral("Tandrel"));
    if (!xmp.isEmpty()) writer.setDocumentXmpMetadata(xmp);
    if (!pdf::PaintLayout(layout, font, writer)) {
      document.failure = "无法绘制PDF文件的页面。";
      return document;
    }
  }
  if (document.bytes.isEmpty()) {
    document.failure = "无法生成PDF文件。";
    return document;
  }
  // This runs on the finished file because it rewrites the character maps in place.
  pdf::NameGlyphsAfterIdeographs(document.bytes, font.family());
  return document;
}

}  // namespace tandrel
