// The answer sheet of the workbook, and the proof that a workbook without answers keeps the
// bytes it had before the answer sheet existed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AnswerKeyCheck.h"
#include "export/WorkbookFixtures.h"
#include "export/WorkbookLayout.h"
#include "support/Files.h"

namespace tandrel {
namespace {

using test_support::ReadBytes;
using test_support::Repeated;
using test_support::Settings;
using test_support::ThreeNumbers;
using test_support::TwoNumbers;
using test_support::Worksheet;
using test_support::WrittenWorkbook;

// Three numbers with vertical forms over two pages: every blank place, mixed exercises that
// are reordered in their forms and one that is not, numbers restarting on the second page.
GeneratedWorksheet ThreeNumberForms() {
  WorksheetSettings settings = Settings(3, 3, true);
  settings.mixed = true;
  settings.blankMode = BlankMode::Random;
  std::vector<tandrel::Exercise> table;
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 2);
    table.push_back(ThreeNumbers("_", kPlus, n, kTimes, "3", std::to_string(5 + 3 * (i + 2))));
    table.push_back(ThreeNumbers("20", kMinus, "_", kTimes, "2", std::to_string(20 - 2 * (i + 2))));
    table.push_back(ThreeNumbers("4", kPlus, "12", kDivide, "_", std::to_string(4 + 12 / 2)));
    table.push_back(ThreeNumbers(n, kTimes, "3", kPlus, "5", "_"));
  }
  GeneratedWorksheet worksheet = Worksheet(settings, table);
  worksheet.descriptionText =
      "三个数混合运算：加法(20以内无进位加法)、减法(20以内无退位减法)、乘法、除法,随机填空";
  return worksheet;
}

// Two numbers in plain rows over two pages, numbered through, with remainders.
GeneratedWorksheet TwoNumberRows() {
  WorksheetSettings settings = Settings(2, 4, false);
  settings.blankMode = BlankMode::First;
  settings.renumberPerPage = false;
  std::vector<tandrel::Exercise> table;
  for (int i = 0; i < 110; ++i) {
    const int divisor = i % 8 + 2;
    const int dividend = 10 + i;
    table.push_back(TwoNumbers(
        "_", kDivide, std::to_string(divisor),
        std::to_string(dividend / divisor) + "..." + std::to_string(dividend % divisor)));
  }
  GeneratedWorksheet worksheet = Worksheet(settings, table);
  worksheet.descriptionText = "二个数运算：除法(2位数除以1位数,有余数),第一填空";
  return worksheet;
}

struct UnchangedCase {
  const char* name;
  const char* fixture;
  GeneratedWorksheet (*worksheet)();
};

void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }

class WorkbookWithoutAnswers : public ::testing::TestWithParam<UnchangedCase> {};

// The fixtures are what the writer saves without answers (re-recorded when its page setup or
// forms changed, see fixtures/workbook/README.md); an answer key must not change them.
TEST_P(WorkbookWithoutAnswers, KeepsTheBytesOfTheWorkbookBeforeAnswerKeys) {
  const UnchangedCase& c = GetParam();
  const QString fixture = QStringLiteral(TANDREL_WORKBOOK_FIXTURES "/") + c.fixture;
  QTemporaryDir folder;
  const QString path = folder.filePath("written.XLSX");
  WrittenWorkbook written(c.worksheet());
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  const QByteArray expected = ReadBytes(fixture);
  ASSERT_FALSE(expected.isEmpty()) << c.fixture;
  EXPECT_TRUE(ReadBytes(path) == expected) << "the bytes differ from " << c.fixture;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WorkbookWithoutAnswers,
    ::testing::Values(UnchangedCase{"ThreeNumberForms", "three-numbers-forms.xlsx",
                                    ThreeNumberForms},
                      UnchangedCase{"TwoNumberRows", "two-numbers-rows.xlsx", TwoNumberRows}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The answer sheet.

// The worksheet's exercise numbers, row by row: the text of every number cell.
std::vector<std::string> NumberTexts(const MemorySheet& sheet) {
  std::vector<std::string> numbers;
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    for (int base = 0; sheet.HasCell(row, base + kNumberColumn); base += kCellsPerProblem) {
      const std::string text = sheet.CellText(row, base + kNumberColumn);
      if (!text.starts_with("【")) numbers.push_back(text);
    }
  }
  return numbers;
}

TEST(WorkbookAnswerSheet, FillsEveryBlankWithItsAnswerInBoldNumberedAsOnTheWorksheet) {
  std::set<int> markedFields;
  bool sawRemainder = false;
  bool sawProductAdded = false;
  for (const answerkey::GeneratedCase& c :
       answerkey::GeneratedCases(ExportKind::Workbook, 3, /*vertical=*/true)) {
    SCOPED_TRACE(c.name);
    WrittenWorkbook written(c.worksheet);
    ASSERT_EQ(written.workbook().SheetCount(), 2);
    const MemorySheet& answers = written.workbook().SheetAt(1);
    EXPECT_EQ(answers.Name(), "答案");
    EXPECT_EQ(NumberTexts(answers), NumberTexts(written.sheet()));

    int index = 0;
    for (int row = 1; row <= answers.RowCount(); ++row) {
      for (int base = 0; answers.HasCell(row, base + kNumberColumn); base += kCellsPerProblem) {
        if (answers.CellText(row, base + kNumberColumn).starts_with("【")) continue;  // heading
        answerkey::ShownFields fields;
        std::vector<int> bold;
        for (int field = kFirstNumber; field <= kResult; ++field) {
          const int column = base + field + 2;
          fields[static_cast<std::size_t>(field)] = answers.CellText(row, column);
          const CellStyle style = answers.StyleAt(row, column);
          if (style.font.bold) {
            bold.push_back(field);
            EXPECT_TRUE(style.textFormat) << "row " << row << ", column " << column;
          }
        }
        ASSERT_EQ(bold.size(), 1u) << "row " << row << ", exercise column " << base + 1;
        answerkey::ExpectAnsweredExercise(c.worksheet, index++, fields, bold[0]);
        markedFields.insert(bold[0]);
        sawRemainder |= bold[0] == kResult && fields[kResult].find("...") != std::string::npos;
        sawProductAdded |= fields[kFirstSign] == kPlus && fields[kSecondSign] == kTimes;
      }
    }
    EXPECT_EQ(index, c.worksheet.settings.problemCount);
  }
  EXPECT_EQ(markedFields, (std::set<int>{kFirstNumber, kSecondNumber, kThirdNumber, kResult}));
  EXPECT_TRUE(sawRemainder);
  EXPECT_TRUE(sawProductAdded);
}

// Pages of the answer sheet: spacer rows, the text in the first column of every row (exercise
// numbers of the first exercise of a row, or headings) and page breaks.
struct AnswerPagesCase {
  const char* name;
  int operandCount;
  bool vertical;
  bool renumberPerPage;
  int perRow;
  int count;
  std::map<int, std::string> firstColumn;
  std::vector<int> pageBreaks;
};

void PrintTo(const AnswerPagesCase& c, std::ostream* os) { *os << c.name; }

// Rows from `firstRow` on, numbered from `firstNumber` in steps of `step`.
std::map<int, std::string> Numbered(int firstRow, int rows, int firstNumber, int step,
                                    int problemCount) {
  std::map<int, std::string> numbers;
  for (int i = 0; i < rows; ++i) {
    numbers[firstRow + i] = ExerciseNumberText(firstNumber + i * step, problemCount);
  }
  return numbers;
}

std::map<int, std::string> Merged(std::initializer_list<std::map<int, std::string>> parts) {
  std::map<int, std::string> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

class WorkbookAnswerPages : public ::testing::TestWithParam<AnswerPagesCase> {};

TEST_P(WorkbookAnswerPages, LaysOutRowsHeadingsAndPageBreaks) {
  const AnswerPagesCase& c = GetParam();
  WorksheetSettings settings = Settings(c.operandCount, c.perRow, c.vertical);
  settings.renumberPerPage = c.renumberPerPage;
  settings.answers = true;
  const tandrel::Exercise exercise = c.operandCount == 2
                                         ? TwoNumbers("12", kPlus, "_", "15")
                                         : ThreeNumbers("12", kPlus, "3", kMinus, "4", "_");
  GeneratedWorksheet worksheet = Worksheet(settings, Repeated(exercise, c.count));
  WrittenWorkbook written(worksheet);
  const MemorySheet& answers = written.workbook().SheetAt(1);

  std::map<int, std::string> firstColumn;
  for (int row = 1; row <= answers.RowCount(); ++row) {
    if (answers.HasCell(row, kNumberColumn)) firstColumn[row] = answers.CellText(row, 1);
  }
  EXPECT_EQ(firstColumn, c.firstColumn);
  EXPECT_EQ(answers.PageBreaks(), c.pageBreaks);

  // A page starts with a 15-point spacer; rows of answers and headings are 26 points.
  std::set<int> pageTops{1};
  for (const int pageBreak : c.pageBreaks) pageTops.insert(pageBreak);
  for (int row = 1; row <= answers.RowCount(); ++row) {
    std::optional<double> height;
    if (pageTops.count(row)) {
      height = kSpacerRowHeight;
    } else if (firstColumn.count(row)) {
      height = kExerciseRowHeight;
    }
    EXPECT_EQ(answers.RowHeight(row), height) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WorkbookAnswerPages,
    ::testing::Values(
        // Three worksheet pages of eight rows with forms; each page's answers numbered from 1
        // behind their heading.
        AnswerPagesCase{"HeadingPerWorksheetPage",
                        2,
                        true,
                        true,
                        1,
                        20,
                        Merged({{{2, "【第 1 页】"}, {11, "【第 2 页】"}, {20, "【第 3 页】"}},
                                Numbered(3, 8, 1, 1, 20),
                                Numbered(12, 8, 1, 1, 20),
                                Numbered(21, 4, 1, 1, 20)}),
                        {}},
        AnswerPagesCase{
            "NumberedThroughWithoutHeadings", 2, true, false, 1, 20, Numbered(2, 20, 1, 1, 20), {}},
        AnswerPagesCase{"OnePageNeedsNoHeadings", 3, true, true, 1, 5, Numbered(2, 5, 1, 1, 5), {}},
        // Blocks of a heading and seven rows: the fourth heading would be the last row of the
        // page, so it opens the next page instead.
        AnswerPagesCase{"HeadingNeverEndsAPage",
                        3,
                        true,
                        true,
                        1,
                        28,
                        Merged({{{2, "【第 1 页】"},
                                 {10, "【第 2 页】"},
                                 {18, "【第 3 页】"},
                                 {27, "【第 4 页】"}},
                                Numbered(3, 7, 1, 1, 28),
                                Numbered(11, 7, 1, 1, 28),
                                Numbered(19, 7, 1, 1, 28),
                                Numbered(28, 7, 1, 1, 28)}),
                        {26}},
        // Without forms the answer pages are the worksheet's pages: 25 rows below the spacer.
        AnswerPagesCase{"PlainRowsFillPages",
                        2,
                        false,
                        false,
                        2,
                        60,
                        Merged({Numbered(2, 25, 1, 2, 60), Numbered(28, 5, 51, 2, 60)}),
                        {27}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkbookAnswerSheet, SetsUpItsPageAndColumnsLikeTheWorksheet) {
  WorksheetSettings settings = Settings(2, 2, true);
  settings.blankMode = BlankMode::Random;
  settings.answers = true;
  GeneratedWorksheet worksheet =
      Worksheet(settings, {TwoNumbers("23", kDivide, "3", "_"), TwoNumbers("_", kMinus, "4", "5")});
  WrittenWorkbook written(worksheet);
  const MemorySheet& sheet = written.sheet();
  const MemorySheet& answers = written.workbook().SheetAt(1);

  EXPECT_EQ(answers.LeftHeader(), "答案\n【说明：二个数运算：加法(20以内无进位加法),计算题】");
  EXPECT_EQ(answers.CenterFooter(), "");
  EXPECT_EQ(answers.GetPageSetup(), sheet.GetPageSetup());
  ASSERT_EQ(answers.Columns().size(), sheet.Columns().size());
  for (const auto& [column, format] : sheet.Columns()) {
    EXPECT_EQ(answers.ColumnWidth(column), sheet.ColumnWidth(column)) << column;
    EXPECT_EQ(answers.StyleAt(100, column), sheet.StyleAt(100, column)) << column;
  }

  // The row as on the worksheet, the answers in place of the blanks.
  std::vector<std::string> row;
  for (int column = 1; column <= 2 * kCellsPerProblem; ++column) {
    row.push_back(answers.CellText(2, column));
  }
  EXPECT_EQ(row, (std::vector<std::string>{"1. ", "23", kDivide, "3", "", "", "=", "7...2", "",
                                           "2. ", "9", kMinus, "4", "", "", "=", "5", ""}));
  const CellStyle answer{kAnswerFont, Alignment::Left, true, false};
  EXPECT_EQ(answers.StyleAt(2, kResultColumn), answer);
  EXPECT_EQ(answers.StyleAt(2, kCellsPerProblem + 2),
            (CellStyle{kAnswerFont, Alignment::Center, true, false}));
  EXPECT_EQ(answers.StyleAt(2, 2), (CellStyle{kExerciseFont, Alignment::Center, false, false}));
  EXPECT_EQ(answers.StyleAt(2, kCellsPerProblem + kResultColumn),
            (CellStyle{kExerciseFont, Alignment::Left, false, false}));
  EXPECT_EQ(answers.StyleAt(2, kNumberColumn), sheet.StyleAt(2, kNumberColumn));
  // No vertical forms on the answer sheet.
  EXPECT_EQ(answers.RowCount(), 2);
}

}  // namespace
}  // namespace tandrel
