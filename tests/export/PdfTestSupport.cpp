/*
 * Shared helpers for the PDF export tests. Rectangle checks allow kTolerance of slack. One
 * process-wide QGuiApplication is created on demand. A worksheet generator produces exercises with
 * long numbers and results. WrittenPdf runs the row loop over a worksheet and then lays out its
 * pages. Words reads `pdftotext -bbox` output back into positioned words, counting pages from 0.
 */
#include "PdfTestSupport.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace tandrel::test_support {

// Each edge of inner may lie up to kTolerance outside outer and still count as inside.
bool Inside(const QRectF& inner, const QRectF& outer) {
  return inner.left() >= outer.left() - kTolerance && inner.right() <= outer.right() + kTolerance &&
         inner.top() >= outer.top() - kTolerance && inner.bottom() <= outer.bottom() + kTolerance;
}

// The rectangles must overlap by more than kTolerance on both axes, so rectangles that touch or
// nearly touch count as apart.
bool Overlap(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() - kTolerance && b.left() < a.right() - kTolerance &&
         a.top() < b.bottom() - kTolerance && b.top() < a.bottom() - kTolerance;
}

std::string Describe(const QRectF& r) {
  return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" +
         std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")";
}

// Checks each unordered pair once. The failure message names both rectangles' corners.
void ExpectApart(const std::vector<QRectF>& rooms) {
  for (std::size_t a = 0; a < rooms.size(); ++a) {
    for (std::size_t b = a + 1; b < rooms.size(); ++b) {
      EXPECT_FALSE(Overlap(rooms[a], rooms[b])) << Describe(rooms[a]) << Describe(rooms[b]);
    }
  }
}

// Does nothing if any Qt application object already exists. argc and argv are static because Qt
// requires them to stay valid for the application's lifetime. The static application itself lives
// until the process exits.
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "export_pdf_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

GeneratedWorksheet DigitsWorksheet(SheetOptions options, int count, int digits) {
  const char* signs[] = {kPlus, kMinus, kTimes, kDivide};
  // Digit d of the number is '1' + (seed + d) % 9, so it is never 0. For example, seed 3 with 2
  // digits gives "45".
  const auto number = [digits](int seed) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int d = 0; d < digits; ++d) text[static_cast<std::size_t>(d)] = char('1' + (seed + d) % 9);
    return text;
  };
  std::vector<Exercise> exercises;
  for (int i = 0; i < count; ++i) {
    // The first sign changes with each exercise and the second every four, so sixteen consecutive
    // exercises cover every pair of signs.
    const std::string sign1 = signs[i % 4];
    const std::string sign2 = signs[(i / 4) % 4];
    // The longest results: a product beyond 18 digits, or a quotient with its remainder.
    const std::string result = i % 3 == 0   ? std::string(std::min(19, 2 * digits + 1), '8')
                               : i % 3 == 1 ? number(i) + "..." + number(i + 1)
                                            : number(i + 2);
    // The blank moves through places 0 to operandCount in turn, with the last turn mapped to slot
    // 3. For two operands the slots therefore run 0, 1, 3.
    const int blankSlot = i % (options.operandCount + 1);
    const int slot = blankSlot == options.operandCount ? 3 : blankSlot;
    if (options.operandCount == 3) {
      exercises.push_back(
          Three(number(i), sign1, number(i + 1), sign2, number(i + 2), result, slot));
    } else {
      exercises.push_back(Two(number(i), sign1, number(i + 1), result, slot));
    }
  }
  return Worksheet(ExportKind::Pdf, options, exercises);
}

WrittenPdf::WrittenPdf(const GeneratedWorksheet& worksheet) : writer(worksheet) {
  EnsureGuiApplication();
  // The writer must see the row loop before LayOutPages can lay its pages out.
  RunRowLoop(writer, worksheet.settings.problemCount, worksheet.settings.perRow);
  pages = writer.LayOutPages();
}

std::vector<Word> Words(const QString& pdfPath) {
  // Passing "-" as the output file makes pdftotext write its HTML to standard output. If the tool
  // cannot run or read the file, the test fails and no words are returned.
  const std::optional<QString> read =
      RunTool(QStringLiteral("pdftotext"), {"-bbox", "-enc", "UTF-8", pdfPath, "-"});
  if (!read) {
    ADD_FAILURE() << "pdftotext cannot read " << pdfPath.toStdString();
    return {};
  }
  const QString& html = *read;
  // Each match is either the start of a page or one word element. The word's xMin, yMin, xMax and
  // yMax go to captures 1 to 4 and its text to capture 5.
  static const QRegularExpression kPage(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" "
                     "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                     "yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<Word> words;
  // Starts at -1 so that the first page tag makes the page index 0.
  int page = -1;
  for (auto match = kPage.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    if (found.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    QString text = found.captured(5);
    // "&amp;" is decoded last so that an escaped "&amp;lt;" becomes the literal "&lt;" and not
    // "<".
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
    const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
    words.push_back({page, QRectF(topLeft, bottomRight), text});
  }
  return words;
}

}  // namespace tandrel::test_support
