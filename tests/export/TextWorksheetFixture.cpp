/*
 * Builds a text-export worksheet from test exercises in the same order the generator uses: each
 * row's widths are measured first, then the blank is placed. It also reads files as raw bytes and
 * splits GBK text into UTF-8 lines. TextWorksheet fills the settings, table, answers and widths of
 * one GeneratedWorksheet, which it returns by value.
 */
#include "TextWorksheetFixture.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace tandrel::fixture {

namespace {

// Counts UTF-16 code units, not bytes, so a full-width "＋" measures 1.
double Length(const std::string& text) {
  return static_cast<double>(QString::fromStdString(text).size());
}

}  // namespace

Exercise Two(std::string first, std::string sign, std::string second, std::string result,
             Blank blank) {
  return {std::move(first), std::move(sign), std::move(second), "", "", std::move(result), blank};
}

Exercise Three(std::string first, std::string firstSign, std::string second, std::string secondSign,
               std::string third, std::string result, Blank blank) {
  return {std::move(first),
          std::move(firstSign),
          std::move(second),
          std::move(secondSign),
          std::move(third),
          std::move(result),
          blank};
}

GeneratedWorksheet TextWorksheet(const SheetOptions& options,
                                 const std::vector<Exercise>& exercises) {
  GeneratedWorksheet sheet;
  sheet.settings.operandCount = options.operandCount;
  sheet.settings.problemCount = static_cast<int>(exercises.size());
  sheet.settings.perRow = options.perRow;
  sheet.settings.exportKind = ExportKind::Text;
  sheet.settings.vertical = options.vertical;
  sheet.settings.mixed = options.mixed;
  sheet.settings.answers = options.answers;
  sheet.descriptionText = options.description;
  sheet.headerLine = HeaderLine();
  sheet.ratingLine = RatingLine();

  for (const Exercise& exercise : exercises) {
    Problem problem;
    problem[kFirstNumber] = exercise.first;
    problem[kFirstSign] = exercise.firstSign;
    problem[kSecondNumber] = exercise.second;
    problem[kSecondSign] = exercise.secondSign;
    problem[kThirdNumber] = exercise.third;
    problem[kEquals] = "=";
    problem[kResult] = exercise.result;
    problem[kReorderMarker] = "_";
    // Widths are taken before the blank is placed, so they cover the real answer texts rather than
    // kBlankMarker.
    for (int field = 0; field < kFieldCount; ++field) {
      double& width = sheet.columnWidths[static_cast<std::size_t>(field)];
      width = std::max(width, Length(problem[field]));
    }
    // Each Blank value picks every second field: Blank::First (0) picks problem[0] and
    // Blank::Result (3) picks problem[6].
    std::string& blanked = problem[2 * static_cast<int>(exercise.blank)];
    // The replaced text becomes the answer in table order.
    sheet.answers.push_back(std::exchange(blanked, kBlankMarker));
    sheet.table.push_back(problem);
  }
  const auto& widths = sheet.columnWidths;
  // The sign width counts twice. For "23", "+", "45", widths 2, 1 and 2 give 2·1+2+2 = 6.
  sheet.expressionWidth = static_cast<int>(2 * widths[1] + widths[0] + widths[2]);
  if (options.operandCount == 3) {
    sheet.expressionWidth += static_cast<int>(2 * widths[3] + widths[4]);
  }
  return sheet;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // An unreadable file yields empty bytes, which the tests treat as a missing fixture.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

std::vector<std::string> GbkLines(const QByteArray& bytes) {
  QStringDecoder fromGbk("GBK");
  const QString text = fromGbk.decode(bytes);
  std::vector<std::string> lines;
  // A final CR LF leaves a trailing empty line in the result.
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    lines.push_back(line.toStdString());
  }
  return lines;
}

}  // namespace tandrel::fixture
