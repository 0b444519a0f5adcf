#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "export/PdfWorksheetWriter.h"
#include "generation/Generation.h"
#include "support/Files.h"
#include "support/WorksheetFixture.h"

namespace tandrel::test_support {

// How far placed items may stray from a measured edge, in points.
inline constexpr double kTolerance = 0.01;

// Rectangles of a layout, compared within kTolerance.
bool Inside(const QRectF& inner, const QRectF& outer);
bool Overlap(const QRectF& a, const QRectF& b);
std::string Describe(const QRectF& r);
// Every two of `rooms` apart: a failure names the pair.
void ExpectApart(const std::vector<QRectF>& rooms);

// Fonts and painting need a QGuiApplication; one serves every test of the process.
void EnsureGuiApplication();

// `count` exercises whose numbers have `digits` digits, signs and blank places taking turns,
// results as long as a product of such numbers can be, some with a remainder.
GeneratedWorksheet DigitsWorksheet(SheetOptions options, int count, int digits);

// A PDF writer that has seen the row loop over `worksheet`, printing in the system's font.
// `worksheet` must outlive it.
struct WrittenPdf {
  explicit WrittenPdf(const GeneratedWorksheet& worksheet);
  PdfWorksheetWriter writer;
  PdfWorksheetWriter::Pages pages;
};

// A word as `pdftotext -bbox` reads it, in points from the page's top left corner.
struct Word {
  int page = 0;  // from 0
  QRectF box;
  QString text;
};
std::vector<Word> Words(const QString& pdfPath);

}  // namespace tandrel::test_support
