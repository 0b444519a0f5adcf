#include "PdfTestSupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace tandrel::pdftest {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "export_pdf_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

Exercise Two(std::string a, std::string sign, std::string b, std::string result, int blankSlot) {
  return {{std::move(a), std::move(sign), std::move(b), "", "", "=", std::move(result)}, blankSlot};
}

Exercise Three(std::string a, std::string sign1, std::string b, std::string sign2, std::string c,
               std::string result, int blankSlot) {
  return {{std::move(a), std::move(sign1), std::move(b), std::move(sign2), std::move(c), "=",
           std::move(result)},
          blankSlot};
}

GeneratedWorksheet Worksheet(const SheetOptions& options, const std::vector<Exercise>& exercises) {
  GeneratedWorksheet sheet;
  sheet.settings.operandCount = options.operandCount;
  sheet.settings.problemCount = static_cast<int>(exercises.size());
  sheet.settings.perRow = options.perRow;
  sheet.settings.exportKind = ExportKind::Pdf;
  sheet.settings.vertical = options.vertical;
  sheet.settings.mixed = options.mixed;
  sheet.settings.answers = options.answers;
  sheet.settings.renumberPerPage = options.renumberPerPage;
  sheet.descriptionText = options.description;
  sheet.headerLine = HeaderLine();
  sheet.ratingLine = RatingLine();
  for (const Exercise& exercise : exercises) {
    Problem problem;
    for (std::size_t k = 0; k < exercise.fields.size(); ++k) {
      problem[static_cast<int>(k)] = exercise.fields[k];
    }
    problem[kReorderMarker] = "_";
    std::string& blanked = problem[2 * exercise.blankSlot];
    sheet.answers.push_back(blanked);
    blanked = kBlankMarker;
    sheet.table.push_back(problem);
  }
  return sheet;
}

GeneratedWorksheet DigitsWorksheet(SheetOptions options, int count, int digits) {
  const char* signs[] = {kPlus, kMinus, kTimes, kDivide};
  const auto number = [digits](int seed) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int d = 0; d < digits; ++d) text[static_cast<std::size_t>(d)] = char('1' + (seed + d) % 9);
    return text;
  };
  std::vector<Exercise> exercises;
  for (int i = 0; i < count; ++i) {
    const std::string sign1 = signs[i % 4];
    const std::string sign2 = signs[(i / 4) % 4];
    // The longest results: a product beyond 18 digits, or a quotient with its remainder.
    const std::string result = i % 3 == 0   ? std::string(std::min(19, 2 * digits + 1), '8')
                               : i % 3 == 1 ? number(i) + "..." + number(i + 1)
                                            : number(i + 2);
    const int blankSlot = i % (options.operandCount + 1);
    const int slot = blankSlot == options.operandCount ? 3 : blankSlot;
    if (options.operandCount == 3) {
      exercises.push_back(
          Three(number(i), sign1, number(i + 1), sign2, number(i + 2), result, slot));
    } else {
      exercises.push_back(Two(number(i), sign1, number(i + 1), result, slot));
    }
  }
  return Worksheet(options, exercises);
}

void RunRowLoop(WorksheetWriter& writer, int count, int perRow) {
  int next = 0;
  while (next < count) {
    writer.BeginRow();
    int inRow = 0;
    while (inRow < perRow && next < count) {
      writer.AddExercise(next++);
      ++inRow;
    }
    writer.EndRow(inRow);
  }
}

WrittenPdf::WrittenPdf(const GeneratedWorksheet& worksheet) : writer(worksheet) {
  EnsureGuiApplication();
  RunRowLoop(writer, worksheet.settings.problemCount, worksheet.settings.perRow);
  pages = writer.LayOutPages();
}

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(60000);
  EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0)
      << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList PageTexts(const QString& pdfPath) {
  QStringList pages = RunTool("pdftotext", {"-layout", "-enc", "UTF-8", pdfPath, "-"}).split(u'\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString Squeezed(const QString& text) {
  QString squeezed = text;
  squeezed.remove(QRegularExpression(QStringLiteral("\\s")));
  return squeezed;
}

std::vector<Word> Words(const QString& pdfPath) {
  const QString html = RunTool("pdftotext", {"-bbox", "-enc", "UTF-8", pdfPath, "-"});
  static const QRegularExpression kPage(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" "
                     "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                     "yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<Word> words;
  int page = -1;
  for (auto match = kPage.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    if (found.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    QString text = found.captured(5);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
    const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
    words.push_back({page, QRectF(topLeft, bottomRight), text});
  }
  return words;
}

}  // namespace tandrel::pdftest
