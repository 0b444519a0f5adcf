/*
 * Tests for the workbook writer of a single generated worksheet, each reading back the in-memory
 * sheet that WrittenWorkbook produces from test_support fixtures. They cover page layout (spacer,
 * exercise and form rows, their heights and the page breaks), the text, padding and font of
 * exercise numbers, column widths and formats, the header, footer and page setup, and the cells of
 * exercise rows and their vertical forms. The two parameterized suites build one worksheet per
 * case, write it and compare row numbers or cell texts against the table. A last test holds a
 * sheet of written-form exercises with vertical forms asked for against the same sheet with
 * vertical turned off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "export/WorkbookFixtures.h"
#include "export/WorkbookLayout.h"
#include "export/WorkbookWriter.h"
#include "generation/Generation.h"

namespace tandrel {
namespace {

using test_support::Repeated;
using test_support::Settings;
using test_support::ThreeNumbers;
using test_support::TwoNumbers;
using test_support::Worksheet;
using test_support::WrittenWorkbook;

// Builds count row numbers starting at first and step apart. For example, Rows(2, 4, 8) gives 2,
// 6, …, 30: the exercise rows of a page whose blocks are an exercise row plus three form lines. A
// count of zero gives an empty list.
std::vector<int> Rows(int first, int step, int count) {
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) rows.push_back(first + i * step);
  return rows;
}

// Takes a by value so the result can be returned as the extended copy; it joins the exercise rows
// of two pages.
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---------------------------------------------------------------------------------------
// Pages: spacer rows, exercise rows, form rows, heights and page breaks.

struct PageCase {
  const char* name;
  int operandCount;
  bool vertical;
  int perRow;
  int count;
  // Rows expected to hold a 15-point spacer, one at the top of each page.
  std::vector<int> spacerRows;
  // Rows expected to have text in column 1, that is, the exercise rows that carry a number.
  std::vector<int> exerciseRows;
  // Exact list of page-break rows. It can end past the last row: in PlainRows the second full page
  // ends at row 52, yet 53 is still listed.
  std::vector<int> pageBreaks;
};

// Lets gtest print the case name in failure messages and test names instead of the struct's bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class WorkbookPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(WorkbookPages, LaysOutSpacerExerciseAndFormRowsPerPage) {
  const PageCase& c = GetParam();
  // The blank is always the result here, so only the operand count and the layout settings change
  // the rows.
  const tandrel::Exercise exercise = c.operandCount == 2
                                         ? TwoNumbers("12", kPlus, "3", "_")
                                         : ThreeNumbers("12", kPlus, "3", kMinus, "4", "_");
  WrittenWorkbook written(
      Worksheet(Settings(c.operandCount, c.perRow, c.vertical), Repeated(exercise, c.count)));
  const MemorySheet& sheet = written.sheet();

  EXPECT_EQ(sheet.PageBreaks(), c.pageBreaks);

  const std::set<int> spacers(c.spacerRows.begin(), c.spacerRows.end());
  const std::set<int> exercises(c.exerciseRows.begin(), c.exerciseRows.end());
  std::set<int> numbered;
  // A row counts as an exercise row exactly when column 1 has text; spacers and form lines must
  // leave it empty.
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    if (!sheet.CellText(row, 1).empty()) numbered.insert(row);
  }
  EXPECT_EQ(numbered, exercises);

  // Spacers are 15 points, exercise rows 26; a form's rows keep the default height except
  // its last one when another exercise row follows on the same page.
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    // An empty optional means the row must carry no height of its own and so print at the default.
    std::optional<double> expected;
    if (spacers.count(row)) {
      expected = 15.0;
    } else if (exercises.count(row) || exercises.count(row + 1)) {
      expected = 26.0;
    }
    EXPECT_EQ(sheet.RowHeight(row), expected) << "row " << row;
  }
}

// Page arithmetic of each case. PlainRows puts a spacer plus 25 rows on a page, so breaks fall at
// 27 and 53. TwoNumberForms uses 4-row blocks, 8 per page, giving 1 + 32 rows and breaks at 34 and
// 67. ThreeNumberForms uses 5-row blocks, 7 per page, giving 1 + 35 rows and breaks at 37 and 73.
// ShortLastRowWithForms has 30 exercises four across, which fill 8 rows with the last holding two.
// PartPage's 9 exercises need only 3 rows and no break.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WorkbookPages,
    ::testing::Values(
        PageCase{"PlainRows",
                 2,
                 false,
                 1,
                 50,
                 {1, 27},
                 Concat(Rows(2, 1, 25), Rows(28, 1, 25)),
                 {27, 53}},
        PageCase{"TwoNumberForms",
                 2,
                 true,
                 1,
                 16,
                 {1, 34},
                 Concat(Rows(2, 4, 8), Rows(35, 4, 8)),
                 {34, 67}},
        PageCase{"ThreeNumberForms",
                 3,
                 true,
                 1,
                 14,
                 {1, 37},
                 Concat(Rows(2, 5, 7), Rows(38, 5, 7)),
                 {37, 73}},
        // The short last row still takes a whole block, so the page still ends at row 33.
        PageCase{"ShortLastRowWithForms", 2, true, 4, 30, {1}, Rows(2, 4, 8), {34}},
        PageCase{"PartPage", 3, false, 4, 9, {1}, {2, 3, 4}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Exercise numbers.

TEST(WorkbookNumbering, RestartsOnEveryPageOnlyWhenAsked) {
  struct Case {
    bool renumberPerPage;
    const char* firstOnSecondPage;
  };
  // Row 28 is the first exercise of the second page, right after spacer 27. With renumbering it
  // reads " 1. ", padded to the two digits of 50; without it the count simply goes on to 26.
  for (const Case c : {Case{true, " 1. "}, Case{false, "26. "}}) {
    WorksheetSettings settings = Settings(2, 1, false);
    settings.renumberPerPage = c.renumberPerPage;
    WrittenWorkbook written(Worksheet(settings, Repeated(TwoNumbers("1", kPlus, "2", "_"), 50)));
    EXPECT_EQ(written.sheet().CellText(2, 1), " 1. ");
    EXPECT_EQ(written.sheet().CellText(26, 1), "25. ");
    EXPECT_EQ(written.sheet().CellText(28, 1), c.firstOnSecondPage)
        << "renumber per page " << c.renumberPerPage;
  }
}

TEST(WorkbookNumbering, PadsToTheDigitsOfTheExerciseCount) {
  struct Case {
    int number;
    int count;
    const char* text;
  };
  // The number is right-aligned to as many digits as the exercise count has, then followed by ".
  // ". For example, 7 of 100 is padded to three digits, "  7. ", and a count of 1 needs no
  // padding.
  for (const Case c : {Case{7, 100, "  7. "}, Case{1, 1000, "   1. "}, Case{1000, 1000, "1000. "},
                       Case{1, 1, "1. "}, Case{12, 50, "12. "}}) {
    EXPECT_EQ(ExerciseNumberText(c.number, c.count), c.text) << c.number << " of " << c.count;
  }
}

TEST(WorkbookNumbering, NumberCellIsTextInTheNumberColumnsFont) {
  WrittenWorkbook written(
      Worksheet(Settings(2, 2, false), Repeated(TwoNumbers("1", kPlus, "2", "_"), 2)));
  // With nine cells per exercise, columns 1 and 10 are the number cells of the first and second
  // exercise.
  for (const int column : {1, 10}) {
    const CellStyle style = written.sheet().StyleAt(2, column);
    EXPECT_TRUE(style.textFormat) << column;
    EXPECT_EQ(style.font, (Font{true, 9.0, true})) << column;
    EXPECT_EQ(style.alignment, Alignment::Center) << column;
  }
}

// ---------------------------------------------------------------------------------------
// Columns.

struct WidthCase {
  const char* name;
  BlankMode mode;
  int operandCount;
  // Widths of one exercise's nine columns, +1 to +9.
  std::array<double, 9> widths;
};

TEST(WorkbookColumns, WidthsFollowTheBlankPlaceAndHideTheUnusedThirdNumber) {
  // In each row, +1 is the number, +2, +4 and +6 the numbers, +3 and +5 the signs, +7 the equals
  // sign and +8 the result. A blank place widens its column to 6.0, and a result blank widens +8
  // to 9.0. Random widens every place that might be blank, and two numbers set +5 and +6 to zero
  // width.
  const std::vector<WidthCase> cases{
      {"calculation", BlankMode::Calculation, 3, {2.5, 2.7, 1.2, 2.7, 1.2, 2.7, 1.0, 9.0, 0.5}},
      {"first", BlankMode::First, 3, {2.5, 6.0, 1.2, 2.7, 1.2, 2.7, 1.0, 2.7, 0.5}},
      {"second", BlankMode::Second, 3, {2.5, 2.7, 1.2, 6.0, 1.2, 2.7, 1.0, 2.7, 0.5}},
      {"third", BlankMode::Third, 3, {2.5, 2.7, 1.2, 2.7, 1.2, 6.0, 1.0, 2.7, 0.5}},
      {"random", BlankMode::Random, 3, {2.5, 6.0, 1.2, 6.0, 1.2, 6.0, 1.0, 9.0, 0.5}},
      {"two numbers", BlankMode::Calculation, 2, {2.5, 2.7, 1.2, 2.7, 0.0, 0.0, 1.0, 9.0, 0.5}},
      {"two numbers random", BlankMode::Random, 2, {2.5, 6.0, 1.2, 6.0, 0.0, 0.0, 1.0, 9.0, 0.5}},
  };
  for (const WidthCase& c : cases) {
    WorksheetSettings settings = Settings(c.operandCount, 4, false);
    settings.blankMode = c.mode;
    // Only one exercise is written, yet all four exercises' columns are checked: the widths follow
    // perRow and the blank mode, not how many exercises exist.
    WrittenWorkbook written(Worksheet(settings, Repeated(TwoNumbers("1", kPlus, "2", "_"), 1)));
    for (int exercise = 0; exercise < 4; ++exercise) {
      for (int j = 0; j < 9; ++j) {
        EXPECT_DOUBLE_EQ(written.sheet().ColumnWidth(exercise * 9 + j + 1), c.widths[j])
            << c.name << ", exercise " << exercise + 1 << ", column +" << j + 1;
      }
    }
  }
}

TEST(WorkbookColumns, FormatsExactlyTheColumnsOfOneRowOfExercises) {
  WrittenWorkbook written(
      Worksheet(Settings(3, 3, false), Repeated(TwoNumbers("1", kPlus, "2", "_"), 1)));
  const MemorySheet& sheet = written.sheet();
  // Three exercises across with nine cells each give exactly 27 formatted columns, and none past
  // column 27.
  ASSERT_EQ(sheet.Columns().size(), 27u);
  for (const auto& [column, format] : sheet.Columns()) {
    // Selects the number cell of each exercise: columns 1, 10 and 19.
    const bool numberColumn = (column - 1) % 9 == 0;
    const Font expected = numberColumn ? Font{true, 9.0, true} : Font{false, 12.0, false};
    EXPECT_EQ(format.font, expected) << column;
    EXPECT_EQ(format.alignment, Alignment::Center) << column;
    EXPECT_TRUE(format.width.has_value()) << column;
  }
  EXPECT_EQ(sheet.Columns().rbegin()->first, 27);
}

TEST(WorkbookColumns, NumberColumnsWidenWheneverNumbersMayRunLong) {
  struct Case {
    const char* name;
    void (*change)(WorksheetSettings&);
    double width;
  };
  // The base settings of two numbers, four across, give the narrow 2.7. Any one change that may
  // produce longer numbers gives 4.1: three across, an addition or subtraction limit of 100 (99
  // stays narrow), a random box, or any box at 3 digits.
  const std::vector<Case> cases{
      {"four per row, small ranges", [](WorksheetSettings&) {}, 2.7},
      {"three per row", [](WorksheetSettings& s) { s.perRow = 3; }, 4.1},
      {"addition within 100", [](WorksheetSettings& s) { s.addLimit = 100; }, 4.1},
      {"addition within 99", [](WorksheetSettings& s) { s.addLimit = 99; }, 2.7},
      {"subtraction within 100", [](WorksheetSettings& s) { s.subLimit = 100; }, 4.1},
      {"random multiplication box", [](WorksheetSettings& s) { s.mulBoxes.random = true; }, 4.1},
      {"random division box", [](WorksheetSettings& s) { s.divBoxes.random = true; }, 4.1},
      {"first factor 3 digits", [](WorksheetSettings& s) { s.mulBoxes.first = 3; }, 4.1},
      {"second factor 3 digits", [](WorksheetSettings& s) { s.mulBoxes.second = 3; }, 4.1},
      {"dividend 3 digits", [](WorksheetSettings& s) { s.divBoxes.first = 3; }, 4.1},
      {"divisor 3 digits", [](WorksheetSettings& s) { s.divBoxes.second = 3; }, 4.1},
      {"all digit boxes at 2",
       [](WorksheetSettings& s) {
         s.mulBoxes.first = s.mulBoxes.second = 2;
         s.divBoxes.first = s.divBoxes.second = 2;
       },
       2.7},
  };
  for (const Case& c : cases) {
    WorksheetSettings settings = Settings(2, 4, false);
    c.change(settings);
    EXPECT_DOUBLE_EQ(NumberColumnWidth(settings), c.width) << c.name;
  }
}

// The boxes count as the window shows them, even when their operation is not ticked.
TEST(WorkbookColumns, BoxesOfAnUntickedOperationStillWidenTheNumbers) {
  struct Case {
    const char* name;
    void (*change)(WindowChoices&);
    double width;
  };
  const std::vector<Case> cases{
      {"defaults", [](WindowChoices&) {}, 2.7},
      {"first factor at 3, multiplication off", [](WindowChoices& c) { c.mul.first = "3"; }, 4.1},
      {"divisor at 3, division off", [](WindowChoices& c) { c.div.second = "3"; }, 4.1},
      {"random multiplication, multiplication off", [](WindowChoices& c) { c.mul.random = true; },
       4.1},
      {"random division, division off", [](WindowChoices& c) { c.div.random = true; }, 4.1},
  };
  for (const Case& c : cases) {
    WindowChoices choices;
    c.change(choices);
    // Guards the premise: neither multiplication nor division is ticked, so any widening comes
    // from the boxes alone.
    ASSERT_FALSE(choices.multiply || choices.divide);
    EXPECT_DOUBLE_EQ(NumberColumnWidth(CaptureSettings(choices)), c.width) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Page setup, header and footer.

TEST(WorkbookSetup, NamesTheSheetAndSetsPageHeaderAndFooter) {
  GeneratedWorksheet worksheet =
      Worksheet(Settings(2, 4, false), Repeated(TwoNumbers("1", kPlus, "2", "_"), 1));
  worksheet.descriptionText = "二个数运算：减法(10以内无退位减法),第一填空";
  WrittenWorkbook written(worksheet);
  const MemorySheet& sheet = written.sheet();

  EXPECT_EQ(sheet.Name(), "题目列表");
  // In Excel header codes, "&U" turns underline on and off, so 14 spaces between them print as an
  // underlined blank to write on.
  const std::string line = "&U" + std::string(14, ' ') + "&U";
  EXPECT_EQ(sheet.LeftHeader(), "姓名：" + line + "  日期：" + line + "  开始时间：" + line +
                                    "  用时：" + line +
                                    "\n【说明：二个数运算：减法(10以内无退位减法),第一填空】");
  EXPECT_EQ(sheet.CenterFooter(), RatingLine());
  // "&P" and "&N" are Excel header codes for the current page number and the total page count.
  EXPECT_EQ(sheet.RightFooter(), "第 &P 页 / 共 &N 页");
  const PageSetup& page = sheet.GetPageSetup();
  EXPECT_DOUBLE_EQ(page.leftMargin, 1.0);
  EXPECT_DOUBLE_EQ(page.rightMargin, 1.0);
  EXPECT_NEAR(page.topMargin, 45.714, 0.001);
  EXPECT_NEAR(page.bottomMargin, 14.286, 0.001);
  EXPECT_DOUBLE_EQ(page.headerMargin, 0.0);
  EXPECT_DOUBLE_EQ(page.footerMargin, 0.0);
  EXPECT_TRUE(page.centerHorizontally);
  EXPECT_TRUE(page.fitToPageWidth);
}

// ---------------------------------------------------------------------------------------
// Exercise rows and vertical forms. Every case is written as the second exercise of its row,
// so its columns start after the nine of the first.

constexpr int kBase = 9;

// Each case is written as the second exercise of its row, after a fixed first exercise, so its
// cells start at kBase. The form holds one triple per form line: operandCount + 1 lines, or 6 when
// mixed.
struct FormCase {
  const char* name;
  int operandCount;
  // Turns on mixed-operation settings; with it, a product or quotient is worked out as its own
  // step first.
  bool mixed;
  tandrel::Exercise exercise;
  std::vector<std::string> exerciseRow;        // columns +2 to +8
  int closingColumn;                           // where a blank closes, +5 or +7
  std::vector<std::vector<std::string>> form;  // per form line: +3, +4, closing column
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class WorkbookForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(WorkbookForms, WritesTheExerciseRowAndItsVerticalForm) {
  const FormCase& c = GetParam();
  WorksheetSettings settings = Settings(c.operandCount, 2, true);
  settings.mixed = c.mixed;
  // The first exercise only fills columns 1 to 9, and its contents are never checked.
  const tandrel::Exercise first = c.operandCount == 2
                                      ? TwoNumbers("5", kPlus, "5", "_")
                                      : ThreeNumbers("5", kPlus, "5", kPlus, "5", "_");
  WrittenWorkbook written(Worksheet(settings, {first, c.exercise}));
  const MemorySheet& sheet = written.sheet();
  // Row 1 is the page's spacer, so the exercise row is row 2 and its form lines follow at rows 3
  // onward.
  constexpr int row = 2;

  std::vector<std::string> exerciseRow;
  for (int column = 2; column <= 8; ++column) {
    exerciseRow.push_back(sheet.CellText(row, kBase + column));
  }
  EXPECT_EQ(exerciseRow, c.exerciseRow);
  // With only two exercises the count has one digit, so the number has no padding.
  EXPECT_EQ(sheet.CellText(row, kBase + 1), "2. ");
  EXPECT_EQ(sheet.StyleAt(row, kBase + 8).alignment, Alignment::Left);

  const int formLines = static_cast<int>(c.form.size());
  // A mixed exercise is set out as its two worked steps of three lines each.
  ASSERT_EQ(formLines, c.mixed ? 6 : c.operandCount + 1);
  // With two numbers, columns +5 and +6 have zero width, so a blank opened in +4 closes in +7.
  // With three numbers it closes in +5, the second sign's column.
  const int closing = kBase + c.closingColumn;
  for (int line = 1; line <= formLines; ++line) {
    const int formRow = row + line;
    const std::vector<std::string> cells{sheet.CellText(formRow, kBase + 3),
                                         sheet.CellText(formRow, kBase + 4),
                                         sheet.CellText(formRow, closing)};
    EXPECT_EQ(cells, c.form[static_cast<std::size_t>(line - 1)]) << "form line " << line;

    // Nothing else of the exercise's nine columns is written on a form line.
    for (int column = kBase + 1; column <= kBase + 9; ++column) {
      if (column == kBase + 3 || column == kBase + 4 || column == closing) continue;
      EXPECT_EQ(sheet.CellText(formRow, column), "") << "line " << line << ", column " << column;
    }
    // Numbers stand right-aligned; a blank beside a sign opens at the left of the number cell.
    const Alignment numberAlignment =
        cells[1] == kBlankOpening ? Alignment::Left : Alignment::Right;
    EXPECT_EQ(sheet.StyleAt(formRow, kBase + 4).alignment, numberAlignment) << "line " << line;
    // The sign cell is held to centre only when it holds a sign. It is skipped when empty or when
    // it holds a blank's opening, as on the first line of FirstBlank.
    if (!cells[0].empty() && cells[0] != kBlankOpening) {
      EXPECT_EQ(sheet.StyleAt(formRow, kBase + 3).alignment, Alignment::Center) << "line " << line;
    }
    // Only a result line has the rule, across the sign, number and closing cells.
    const bool resultLine = line == formLines || (c.mixed && line == 3);
    for (const int column : {kBase + 3, kBase + 4, closing}) {
      EXPECT_EQ(sheet.StyleAt(formRow, column).topBorder, resultLine)
          << "line " << line << ", column " << column;
    }
  }
}

// kB is the whole blank as it stands in an exercise row; kOpen is its opening part on a form line,
// whose ")" goes in the closing column.
const char* const kB = "(     )";
const char* const kOpen = "(     ";

INSTANTIATE_TEST_SUITE_P(
    Blanks, WorkbookForms,
    ::testing::Values(
        FormCase{"ResultBlank",
                 2,
                 false,
                 TwoNumbers("12", kPlus, "3", "_"),
                 {"12", kPlus, "3", "", "", "=", kB},
                 7,
                 {{"", "12", ""}, {kPlus, "3", ""}, {kOpen, "", ")"}}},
        FormCase{"FirstBlank",
                 2,
                 false,
                 TwoNumbers("_", kMinus, "3", "9"),
                 {kB, kMinus, "3", "", "", "=", "9"},
                 7,
                 {{kOpen, "", ")"}, {kMinus, "3", ""}, {"", "9", ""}}},
        FormCase{"SecondBlank",
                 2,
                 false,
                 TwoNumbers("12", kTimes, "_", "36"),
                 {"12", kTimes, kB, "", "", "=", "36"},
                 7,
                 {{"", "12", ""}, {kTimes, kOpen, ")"}, {"", "36", ""}}},
        FormCase{"ThirdBlank",
                 3,
                 false,
                 ThreeNumbers("12", kPlus, "3", kMinus, "_", "10"),
                 {"12", kPlus, "3", kMinus, kB, "=", "10"},
                 5,
                 {{"", "12", ""}, {kPlus, "3", ""}, {kMinus, kOpen, ")"}, {"", "10", ""}}},
        FormCase{"ThreeNumberResultBlank",
                 3,
                 false,
                 ThreeNumbers("72", kPlus, "3", kMinus, "4", "_"),
                 {"72", kPlus, "3", kMinus, "4", "=", kB},
                 5,
                 {{"", "72", ""}, {kPlus, "3", ""}, {kMinus, "4", ""}, {kOpen, "", ")"}}},
        // "2 ＋ 3 × 4" is worked out as 3 × 4 first, then 2 ＋ that product: two forms, the
        // product a blank in both.
        FormCase{"MixedProductWorkedFirst",
                 3,
                 true,
                 ThreeNumbers("2", kPlus, "3", kTimes, "4", "_"),
                 {"2", kPlus, "3", kTimes, "4", "=", kB},
                 5,
                 {{"", "3", ""},
                  {kTimes, "4", ""},
                  {kOpen, "", ")"},
                  {"", "2", ""},
                  {kPlus, kOpen, ")"},
                  {kOpen, "", ")"}}},
        FormCase{"MixedQuotientWorkedFirstWithBlank",
                 3,
                 true,
                 ThreeNumbers("_", kPlus, "6", kDivide, "3", "5"),
                 {kB, kPlus, "6", kDivide, "3", "=", "5"},
                 5,
                 {{"", "6", ""},
                  {kDivide, "3", ""},
                  {kOpen, "", ")"},
                  {kOpen, "", ")"},
                  {kPlus, kOpen, ")"},
                  {"", "5", ""}}},
        FormCase{"MixedDifferenceOfAProduct",
                 3,
                 true,
                 ThreeNumbers("_", kMinus, "2", kTimes, "3", "3"),
                 {kB, kMinus, "2", kTimes, "3", "=", "3"},
                 5,
                 {{"", "2", ""},
                  {kTimes, "3", ""},
                  {kOpen, "", ")"},
                  {kOpen, "", ")"},
                  {kMinus, kOpen, ")"},
                  {"", "3", ""}}},
        FormCase{"MixedProductThenSum",
                 3,
                 true,
                 ThreeNumbers("3", kTimes, "4", kPlus, "5", "_"),
                 {"3", kTimes, "4", kPlus, "5", "=", kB},
                 5,
                 {{"", "3", ""},
                  {kTimes, "4", ""},
                  {kOpen, "", ")"},
                  {kOpen, "", ")"},
                  {kPlus, "5", ""},
                  {kOpen, "", ")"}}},
        FormCase{"UnmixedSumKeepsOrder",
                 3,
                 false,
                 ThreeNumbers("2", kPlus, "_", kTimes, "4", "14"),
                 {"2", kPlus, kB, kTimes, "4", "=", "14"},
                 5,
                 {{"", "2", ""}, {kPlus, kOpen, ")"}, {kTimes, "4", ""}, {"", "14", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkbookRows, WithoutFormsWritesOnlyTheExerciseRows) {
  WrittenWorkbook written(
      Worksheet(Settings(2, 4, false), Repeated(TwoNumbers("_", kPlus, "3", "9"), 6)));
  const MemorySheet& sheet = written.sheet();
  // Six exercises four across fill two exercise rows, which with the spacer gives three rows.
  EXPECT_EQ(sheet.RowCount(), 3);
  EXPECT_EQ(sheet.CellText(2, 2), kB);
  // On the second row, the first exercise is the fifth one. The second exercise's number cell
  // shows "6. ", and there is no third exercise, so column 19 has no cell.
  EXPECT_EQ(sheet.CellText(3, 9 + 2), kB);
  EXPECT_EQ(sheet.CellText(3, 9 + 1), "6. ");
  EXPECT_FALSE(sheet.HasCell(3, 18 + 1));
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

// A sheet that asks for vertical forms of exercises in the written form sets none out in
// columns: fill-in exercises keep to their lines, and the pages are those of plain rows.
TEST(WorkbookWriter, WrittenFillInsOnAVerticalSheetKeepToTheirLines) {
  // 120 written-form fill-in exercises four across fill 30 exercise rows, with vertical forms
  // asked for.
  GeneratedWorksheet worksheet =
      Worksheet(Settings(2, 4, true), Repeated(TwoNumbers("_", kPlus, "4", "9"), 120));
  for (Exercise& exercise : worksheet.exercises) exercise.form = PracticeForm::Written;
  const WrittenWorkbook written(worksheet);
  // The expected sheet is the same worksheet with vertical turned off. Its rows, breaks and cells
  // are what the vertical sheet must match exactly.
  GeneratedWorksheet plain = worksheet;
  plain.settings.vertical = false;
  const WrittenWorkbook plainWritten(plain);
  const MemorySheet& sheet = written.sheet();
  // Equal row counts show that no form lines were inserted. The cell comparison then covers every
  // column of four exercises on every row.
  ASSERT_EQ(sheet.RowCount(), plainWritten.sheet().RowCount());
  EXPECT_EQ(sheet.PageBreaks(), plainWritten.sheet().PageBreaks());
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    for (int column = 1; column <= 4 * kCellsPerProblem; ++column) {
      EXPECT_EQ(sheet.CellText(row, column), plainWritten.sheet().CellText(row, column))
          << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace tandrel
