#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "export/ExportRun.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"
#include "support/WorksheetFixture.h"

namespace tandrel {
namespace {

using test_support::Blank;
using test_support::Three;
using test_support::Two;

// Writes `sheet` through the export run into a fresh folder and returns the file's bytes.
QByteArray WrittenFile(const GeneratedWorksheet& sheet) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("题目列表.TXT"));
  test_support::RecordingDialogs dialogs;
  NullProgress progress;
  EXPECT_TRUE(RunExport(sheet, path, dialogs, progress));
  EXPECT_TRUE(dialogs.shown.empty());
  return test_support::ReadBytes(path);
}

struct GoldenCase {
  const char* name;
  const char* file;
  std::function<GeneratedWorksheet()> sheet;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

GeneratedWorksheet OneExerciseVertical() {
  return test_support::Worksheet(
      ExportKind::Text,
      {.vertical = true, .description = "二个数运算：减法(10以内无退位减法),计算题"},
      {Two("9", kMinus, "4", "5", Blank::Result)});
}

GeneratedWorksheet NineFirstBlanks() {
  const std::vector<test_support::Exercise> exercises = test_support::NineFirstBlankSums();
  return test_support::Worksheet(
      ExportKind::Text, {.description = "二个数运算：加法(20以内无进位加法),第一填空"}, exercises);
}

GeneratedWorksheet ThreeNumbersEveryBlank() {
  return test_support::Worksheet(ExportKind::Text,
                                 {.operandCount = 3,
                                  .perRow = 3,
                                  .vertical = true,
                                  .description = "三个数运算：加法(20以内无进位加法),随机填空"},
                                 {Three("3", kPlus, "12", kPlus, "4", "19", Blank::First),
                                  Three("10", kPlus, "5", kPlus, "2", "17", Blank::Second),
                                  Three("2", kPlus, "4", kPlus, "11", "17", Blank::Third),
                                  Three("1", kPlus, "2", kPlus, "3", "6", Blank::Result)});
}

GeneratedWorksheet MixedWorkedSteps() {
  return test_support::Worksheet(ExportKind::Text,
                                 {.operandCount = 3,
                                  .vertical = true,
                                  .mixed = true,
                                  .description = "三个数混合运算：加法(20以内无进位加法)、减法("
                                                 "10以内无退位减法)、乘法(1位数乘以1位数),计算题"},
                                 {Three("5", kPlus, "3", kTimes, "4", "17", Blank::Result),
                                  Three("20", kMinus, "2", kTimes, "6", "8", Blank::Result),
                                  Three("3", kTimes, "4", kPlus, "5", "17", Blank::Result),
                                  Three("7", kPlus, "8", kDivide, "2", "11", Blank::Result)});
}

GeneratedWorksheet Remainders() {
  return test_support::Worksheet(
      ExportKind::Text,
      {.perRow = 3,
       .vertical = true,
       .description = "二个数运算：除法(2位数除以1位数,有余数),随机填空"},
      {Two("23", kDivide, "3", "7...2", Blank::Second),
       Two("95", kDivide, "4", "23...3", Blank::Result),
       Two("50", kDivide, "8", "6...2", Blank::First)});
}

// One-digit exercises with a blank on a number do not fit the plain vertical layout: the
// sign and the blank's parentheses need one character more than the cell gives.
GeneratedWorksheet OneDigitBlanksWiden() {
  return test_support::Worksheet(
      ExportKind::Text, {.vertical = true, .description = "二个数运算：加法(一位数加法),随机填空"},
      {Two("2", kPlus, "3", "5", Blank::Result), Two("4", kPlus, "4", "8", Blank::Result),
       Two("1", kPlus, "6", "7", Blank::Result), Two("5", kPlus, "2", "7", Blank::Result),
       Two("3", kPlus, "5", "8", Blank::First), Two("6", kPlus, "3", "9", Blank::Second),
       Two("7", kPlus, "1", "8", Blank::Result), Two("2", kPlus, "2", "4", Blank::First),
       Two("4", kPlus, "5", "9", Blank::Second)});
}

GeneratedWorksheet ThousandExercises() {
  std::vector<test_support::Exercise> exercises;
  for (int i = 0; i < 1000; ++i) {
    const int a = i % 90 + 10;
    const int b = i % 9 + 1;
    exercises.push_back(
        Two(std::to_string(a), kPlus, std::to_string(b), std::to_string(a + b), Blank::Result));
  }
  return test_support::Worksheet(
      ExportKind::Text, {.perRow = 10, .description = "二个数运算：加法(100以内有进位加法),计算题"},
      exercises);
}

// Written calculations: a sum, a long product, a long division with a remainder, and a
// fill-in exercise that keeps to its line; with the answer key.
GeneratedWorksheet WrittenForms() {
  return test_support::Worksheet(
      ExportKind::Text,
      {.perRow = 2,
       .answers = true,
       .description = "二个数运算：加法、乘法、除法,笔算",
       .form = PracticeForm::Written},
      {Two("47", kPlus, "38", "85", Blank::Result), Two("23", kTimes, "45", "1035", Blank::Result),
       Two("95", kDivide, "4", "23...3", Blank::Result),
       Two("12", kPlus, "7", "19", Blank::First)});
}

// Step lines (脱式) under bracketed and plain exercises, two steps or one; an exercise whose
// blank is a number keeps its row form, a bracket beside its blank. The answer key writes the
// worked steps.
GeneratedWorksheet StepLines() {
  return test_support::Worksheet(ExportKind::Text,
                                 {.operandCount = 3,
                                  .perRow = 3,
                                  .answers = true,
                                  .description = "三个数混合运算：带小括号,计算题",
                                  .form = PracticeForm::StepLines},
                                 {Three("(36", kPlus, "12)", kTimes, "2", "_", Blank::Result),
                                  Three("79", kMinus, "9", kTimes, "8", "_", Blank::Result),
                                  Three("48", kDivide, "(2", kTimes, "3)", "_", Blank::Result),
                                  Three("5", kPlus, "3", kTimes, "4", "17", Blank::Second),
                                  Two("95", kDivide, "4", "_", Blank::Result),
                                  Three("(36", kPlus, "_)", kTimes, "2", "96", Blank::Result)});
}

// The same worksheet with its answer key after the rating line.
GeneratedWorksheet WithAnswers(GeneratedWorksheet sheet) {
  sheet.settings.answers = true;
  return sheet;
}

class TextWorksheetGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TextWorksheetGolden, MatchesHandMadeFileByteForByte) {
  const GoldenCase& golden = GetParam();
  const QByteArray expected =
      test_support::ReadBytes(QStringLiteral(TANDREL_TEXT_FIXTURES "/") + golden.file);
  ASSERT_FALSE(expected.isEmpty()) << golden.file;
  const QByteArray written = WrittenFile(golden.sheet());
  EXPECT_EQ(test_support::GbkLines(written), test_support::GbkLines(expected));
  EXPECT_TRUE(written == expected) << "the bytes differ from " << golden.file;
}

INSTANTIATE_TEST_SUITE_P(
    Worksheets, TextWorksheetGolden,
    ::testing::Values(
        GoldenCase{"OneExerciseVertical", "count-1-vertical.txt", OneExerciseVertical},
        GoldenCase{"NineFirstBlanksShortLastRow", "count-9-first-blank.txt", NineFirstBlanks},
        GoldenCase{"ThreeNumbersEveryBlank", "three-numbers-vertical.txt", ThreeNumbersEveryBlank},
        GoldenCase{"MixedWorkedSteps", "mixed-vertical.txt", MixedWorkedSteps},
        GoldenCase{"Remainders", "remainder-vertical.txt", Remainders},
        GoldenCase{"OneDigitBlanksWiden", "widened-vertical.txt", OneDigitBlanksWiden},
        GoldenCase{"ThousandExercises", "count-1000.txt", ThousandExercises},
        GoldenCase{"WrittenForms", "written-forms.txt", WrittenForms},
        GoldenCase{"StepLinesWithAnswers", "step-lines.txt", StepLines},
        GoldenCase{"RemaindersWithAnswers", "answers-remainders.txt",
                   [] { return WithAnswers(Remainders()); }},
        GoldenCase{"ThreeNumbersWithAnswers", "answers-three-numbers.txt",
                   [] { return WithAnswers(ThreeNumbersEveryBlank()); }},
        GoldenCase{"ComparisonsWithAnswers", "answers-comparisons.txt",
                   [] { return test_support::ComparisonSheet(ExportKind::Text, true); }},
        GoldenCase{"EquationsWithAnswers", "answers-equations.txt",
                   [] { return test_support::EquationSheet(ExportKind::Text, 3, true); }},
        GoldenCase{"ExactNumbersWithAnswers", "answers-exact-numbers.txt",
                   [] { return test_support::ExactSheet(ExportKind::Text, 3, true); }}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// The layout's own worked example: 100 exercises of two-digit numbers make a 23-character
// cell, and the numbers of the vertical forms end on character 15.
TEST(TextWorksheet, WorkedExampleCellAndVerticalForm) {
  std::vector<test_support::Exercise> exercises(100, Two("23", kPlus, "45", "68", Blank::Result));
  const GeneratedWorksheet sheet = test_support::Worksheet(
      ExportKind::Text,
      {.perRow = 2, .vertical = true, .description = "二个数运算：加法(100以内有进位加法),计算题"},
      exercises);
  ASSERT_EQ(sheet.expressionWidth, 6);

  const std::vector<std::string> lines = test_support::GbkLines(WrittenFile(sheet));
  const std::string blank9 = "(         )";
  const std::vector<std::string> firstRow = {
      "  1. 23＋45=(       )     2. 23＋45=(       )",
      std::string(12, ' ') + "2 3" + std::string(21, ' ') + "2 3",
      std::string(10, ' ') + "＋4 5" + std::string(19, ' ') + "＋4 5",
      std::string(8, ' ') + "--------" + std::string(16, ' ') + "--------",
      std::string(5, ' ') + blank9 + std::string(13, ' ') + blank9,
      "",
      "",
      "  3. 23＋45=(       )     4. 23＋45=(       )"};
  ASSERT_GE(lines.size(), 3 + firstRow.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + firstRow.size()),
            firstRow);
}

// "≈" prints two columns wide and "=" one: a sheet with rounded and exact values keeps each
// cell's exercise, on the sheet and in the answer key, in one column of the printed page (the
// first row has a rounded value first, the second an exact one).
TEST(TextWorksheet, RoundedAndExactValuesKeepTheirColumns) {
  using test_support::ExactExercise;
  GeneratedWorksheet sheet = test_support::Worksheet(
      ExportKind::Text, {.perRow = 2, .answers = true, .description = "小数乘除法,计算题"}, {});
  sheet.exercises = {ExactExercise({"2.35", kTimes, "1.6", kApproximately, "3.8"}),
                     ExactExercise({"7.2", kDivide, "0.8", "=", "9"}),
                     ExactExercise({"4.5", kTimes, "1.2", "=", "5.4"}),
                     ExactExercise({"10", kDivide, "3", kApproximately, "3.33"})};
  sheet.settings.problemCount = static_cast<int>(sheet.exercises.size());
  sheet.widths = MeasureWidths(sheet.exercises);
  sheet.expressionWidth = ExpressionWidth(sheet.widths, 2);

  // Columns as printed: a character GBK writes in two bytes takes two.
  const auto columns = [](const QString& text) {
    return QByteArray(QStringEncoder("GBK").encode(text)).size();
  };
  const QRegularExpression label(QStringLiteral("(^| )\\d+\\. "));
  std::vector<std::vector<qsizetype>> rows;
  for (const std::string& text : test_support::GbkLines(WrittenFile(sheet))) {
    const QString line = QString::fromStdString(text);
    if (!line.contains(QRegularExpression(QStringLiteral("^\\d+\\. ")))) continue;
    std::vector<qsizetype>& starts = rows.emplace_back();
    for (auto match = label.globalMatch(line); match.hasNext();) {
      starts.push_back(columns(line.left(match.next().capturedEnd())));
    }
    // The first cell's relation, and so its value, stands where the first row's does.
    starts.push_back(
        columns(line.left(line.indexOf(QRegularExpression(QStringLiteral("[=＝≈]"))))));
  }
  ASSERT_EQ(rows.size(), 4u);   // two rows on the sheet, then two in the answer key
  EXPECT_EQ(rows[1], rows[0]);  // the sheet's
  EXPECT_EQ(rows[3], rows[2]);  // the answer key's
}

}  // namespace
}  // namespace tandrel
