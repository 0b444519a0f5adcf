// A sheet of several sections as a workbook, read from the workbook in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/MemoryWorkbook.h"
#include "export/WorkbookFixtures.h"
#include "export/WorkbookLayout.h"
#include "export/WorkbookSheetWriter.h"
#include "support/SectionedSheets.h"

namespace tandrel {
namespace {

using sections::Numbering;
using sections::SectionedSheet;
using test_support::SectionChoice;
using test_support::SheetOf;
using test_support::ThreeSections;

MemoryWorkbook Written(const SectionedSheet& sheet) {
  MemoryWorkbook workbook;
  sections::WriteWorkbookSheet(sheet, workbook);
  return workbook;
}

// A row of the sheet as a reader sees it: a heading, a row of numbered exercises, or neither.
struct ReadRow {
  int row = 0;
  std::string heading;
  std::vector<int> numbers;
};

// Every heading and exercise row from top to bottom, with the page each starts on.
struct ReadSheet {
  std::vector<ReadRow> rows;
  std::map<int, int> pageOfRow;
};

ReadSheet Read(const MemorySheet& sheet) {
  ReadSheet read;
  const std::vector<int>& breaks = sheet.PageBreaks();
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    read.pageOfRow[row] =
        1 + static_cast<int>(std::upper_bound(breaks.begin(), breaks.end(), row) - breaks.begin());
    if (sheet.StartsMerge(row, 1)) {
      read.rows.push_back({row, sheet.CellText(row, 1), {}});
      continue;
    }
    ReadRow exercises{row, "", {}};
    for (int base = 0; sheet.HasCell(row, base + kNumberColumn); base += kCellsPerProblem) {
      const std::string text = sheet.CellText(row, base + kNumberColumn);
      if (text.size() < 2 || text.substr(text.size() - 2) != ". ") break;
      exercises.numbers.push_back(std::stoi(text));
    }
    if (!exercises.numbers.empty()) read.rows.push_back(exercises);
  }
  return read;
}

// The printed height of every page: its rows' heights, the default height where a row has
// none of its own.
std::vector<double> PageHeights(const MemorySheet& sheet) {
  std::vector<double> heights{0.0};
  const std::vector<int>& breaks = sheet.PageBreaks();
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    if (std::find(breaks.begin(), breaks.end(), row) != breaks.end()) heights.push_back(0.0);
    heights.back() += sheet.RowHeight(row).value_or(15.0);
  }
  return heights;
}

std::vector<int> AllNumbers(const ReadSheet& read) {
  std::vector<int> numbers;
  for (const ReadRow& row : read.rows) {
    numbers.insert(numbers.end(), row.numbers.begin(), row.numbers.end());
  }
  return numbers;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

TEST(WorkbookSheet, HeadingsStandInMergedRowsAboveTheirSectionsRows) {
  const SectionedSheet sheet = SheetOf(ThreeSections(), 11);
  ASSERT_EQ(sheet.sections.size(), 3u);
  const MemoryWorkbook workbook = Written(sheet);
  ASSERT_EQ(workbook.SheetCount(), 1);
  const MemorySheet& worksheet = workbook.SheetAt(0);
  const ReadSheet read = Read(worksheet);

  // Each section: its heading, then its rows of exercises, as many across as it asks for.
  std::size_t at = 0;
  for (const auto& section : sheet.sections) {
    ASSERT_LT(at, read.rows.size());
    EXPECT_EQ(read.rows[at].heading, section.heading);
    ++at;
    const int count = static_cast<int>(section.worksheet.exercises.size());
    const int perRow = section.worksheet.settings.perRow;
    for (int first = 0; first < count; first += perRow, ++at) {
      ASSERT_LT(at, read.rows.size());
      EXPECT_EQ(read.rows[at].numbers.size(),
                static_cast<std::size_t>(std::min(perRow, count - first)))
          << section.heading << " row " << first / perRow;
    }
  }
  EXPECT_EQ(at, read.rows.size());

  // The heading runs across all four exercises of the widest row, bold and left-aligned.
  ASSERT_EQ(worksheet.Merges().size(), 3u);
  for (const MergedCells& merge : worksheet.Merges()) {
    EXPECT_EQ(merge.firstColumn, 1);
    EXPECT_EQ(merge.lastColumn, 4 * kCellsPerProblem);
    EXPECT_TRUE(worksheet.StyleAt(merge.row, 1).font.bold);
    EXPECT_EQ(worksheet.StyleAt(merge.row, 1).alignment, Alignment::Left);
  }
  EXPECT_EQ(worksheet.LeftHeader().substr(worksheet.LeftHeader().find('\n') + 1), "卷号 K7M3Q9TX");
  EXPECT_TRUE(worksheet.LeftHeader().starts_with("姓名：")) << worksheet.LeftHeader();
}

TEST(WorkbookSheet, NumbersRunThroughTheSectionsOrStartAgainInEach) {
  const std::vector<SectionChoice> choices = ThreeSections();
  EXPECT_EQ(AllNumbers(Read(Written(SheetOf(choices, 11)).SheetAt(0))), Range(1, 72));

  std::vector<int> perSection = Range(1, 40);
  for (int n : Range(1, 20)) perSection.push_back(n);
  for (int n : Range(1, 12)) perSection.push_back(n);
  EXPECT_EQ(AllNumbers(Read(Written(SheetOf(choices, 11, Numbering::PerSection)).SheetAt(0))),
            perSection);
}

// The vertical forms of the third section stand under its exercises as a single worksheet of
// that kind sets them.
TEST(WorkbookSheet, VerticalSectionSetsOutItsForms) {
  const SectionedSheet sheet = SheetOf(ThreeSections(), 11);
  const MemoryWorkbook workbook = Written(sheet);
  const MemorySheet& worksheet = workbook.SheetAt(0);
  const ReadSheet read = Read(worksheet);
  const auto& third = sheet.sections[2].worksheet;
  const auto heading = std::find_if(read.rows.begin(), read.rows.end(), [&](const ReadRow& row) {
    return row.heading == sheet.sections[2].heading;
  });
  ASSERT_NE(heading, read.rows.end());
  const int row = (heading + 1)->row;
  // Two numbers: first number, second with its sign, result line with its rule.
  EXPECT_EQ(worksheet.CellText(row + 1, 4), PartText(third.exercises[0], kFirstNumber));
  EXPECT_EQ(worksheet.CellText(row + 2, 3), PartText(third.exercises[0], kFirstSign));
  EXPECT_EQ(worksheet.CellText(row + 2, 4), PartText(third.exercises[0], kSecondNumber));
  EXPECT_TRUE(worksheet.StyleAt(row + 3, 4).topBorder);
  // The next row follows the three form rows, after a new page's spacer row where one starts.
  const int next = (heading + 2)->row;
  const auto& breaks = worksheet.PageBreaks();
  const bool pageStarts = std::find(breaks.begin(), breaks.end(), row + 4) != breaks.end();
  EXPECT_EQ(next, pageStarts ? row + 5 : row + 4);
}

// A section of written calculations sets out each one digit to a cell under its line, the units
// in the exercise's last column; the sections around it keep their own rows.
TEST(WorkbookSheet, WrittenSectionSetsOutItsGrids) {
  SectionedSheet sheet = SheetOf(ThreeSections(), 11);
  auto& third = sheet.sections[2].worksheet;
  third.settings.vertical = false;
  for (Exercise& exercise : third.exercises) exercise.form = PracticeForm::Written;
  const MemoryWorkbook workbook = Written(sheet);
  const MemorySheet& worksheet = workbook.SheetAt(0);
  const ReadSheet read = Read(worksheet);
  const auto heading = std::find_if(read.rows.begin(), read.rows.end(), [&](const ReadRow& row) {
    return row.heading == sheet.sections[2].heading;
  });
  ASSERT_NE(heading, read.rows.end());
  const int row = (heading + 1)->row;
  const auto units = [](const ExactNumber& number) {
    return NumberText(number).substr(NumberText(number).size() - 1);
  };
  EXPECT_EQ(worksheet.CellText(row + 1, kCellsPerProblem), units(third.exercises[0].numbers[0]));
  EXPECT_EQ(worksheet.CellText(row + 2, kCellsPerProblem), units(third.exercises[0].numbers[1]));
  EXPECT_TRUE(worksheet.StyleAt(row + 4, kCellsPerProblem).box);  // the result's units
  // Sums and differences: two numbers, the carries and the result under the line.
  const int next = (heading + 2)->row;
  const auto& breaks = worksheet.PageBreaks();
  const bool pageStarts = std::find(breaks.begin(), breaks.end(), row + 5) != breaks.end();
  EXPECT_EQ(next, pageStarts ? row + 6 : row + 5);
  // The rows of the first section follow each other.
  EXPECT_EQ(read.rows[2].row, read.rows[1].row + 1);
}

// A section's heading that would end a page goes to the next page with its first row, and no
// page holds more than a page of today's worksheet of its kind.
TEST(WorkbookSheet, HeadingNeverEndsAPage) {
  struct Case {
    const char* name;
    std::vector<SectionChoice> sections;
  };
  const std::vector<Case> cases = {
      // The first page takes its heading and 23 rows, leaving room for one row more.
      {"room for a heading alone",
       {{"一、口算", 23, 1, 0, 0, false, false}, {"二、口算", 5, 1, 0, 0, false, false}}},
      {"three sections", ThreeSections()},
      {"forms after rows",
       {{"一、口算", 70, 4, 0, 0, false, false}, {"二、竖式", 40, 4, 0, 0, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryWorkbook workbook = Written(SheetOf(c.sections, 3));
    const MemorySheet& worksheet = workbook.SheetAt(0);
    const ReadSheet read = Read(worksheet);
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
      if (read.rows[i].heading.empty()) continue;
      ASSERT_LT(i + 1, read.rows.size());
      EXPECT_EQ(read.pageOfRow.at(read.rows[i].row), read.pageOfRow.at(read.rows[i + 1].row))
          << read.rows[i].heading;
    }
    // Every page opens with its low spacer row.
    for (const int pageStart : worksheet.PageBreaks()) {
      EXPECT_EQ(worksheet.RowHeight(pageStart), kSpacerRowHeight) << pageStart;
    }
    // No page is taller than the pages of today's worksheet of any of its kinds.
    const SectionedSheet sheet = SheetOf(c.sections, 3);
    double tallest = 1e9;
    for (const auto& section : sheet.sections) {
      // Enough of the section's exercises for full pages.
      GeneratedWorksheet full = section.worksheet;
      for (std::size_t i = 0; full.exercises.size() < 300; ++i) {
        full.exercises.push_back(full.exercises[i]);
      }
      full.settings.problemCount = 300;
      const std::vector<double> today = PageHeights(test_support::WrittenWorkbook(full).sheet());
      tallest = std::min(tallest, *std::max_element(today.begin(), today.end()));
    }
    for (const double height : PageHeights(worksheet)) EXPECT_LE(height, tallest);
  }
  const MemoryWorkbook workbook = Written(SheetOf(cases[0].sections, 3));
  const MemorySheet& first = workbook.SheetAt(0);
  const ReadSheet read = Read(first);
  EXPECT_EQ(first.PageBreaks().size(), 1u);
  EXPECT_EQ(read.pageOfRow.at(read.rows[24].row), 2) << read.rows[24].heading;
  EXPECT_EQ(read.rows[24].heading, "二、口算");
}

// One section without a heading is today's worksheet: the same cells, heights and breaks.
TEST(WorkbookSheet, SingleSectionPagesLikeTodaysWorksheet) {
  struct Kind {
    std::vector<SectionChoice> choices;
    bool stepLines = false;  // every exercise set out in step lines
  };
  const std::vector<Kind> kinds = {
      {{{"", 130, 4, 0, 4, false, true}}},      {{{"", 50, 4, 0, 0, true, true}}},
      {{{"", 40, 3, 1, 0, true, false}}},       {{{"", 40, 3, 1, 0, false, false}}, true},
      {{{"", 45, 4, 0, 4, false, true}}, true},
  };
  for (const Kind& kind : kinds) {
    SectionedSheet sheet = SheetOf(kind.choices, 5);
    sheet.renumberPerPage = true;
    for (tandrel::Exercise& exercise : sheet.sections.front().worksheet.exercises) {
      if (kind.stepLines) exercise.form = PracticeForm::StepLines;
    }
    const GeneratedWorksheet& worksheet = sheet.sections.front().worksheet;
    SCOPED_TRACE(worksheet.descriptionText);
    test_support::WrittenWorkbook today(worksheet);
    const MemorySheet& expected = today.sheet();
    const MemoryWorkbook workbook = Written(sheet);
    const MemorySheet& written = workbook.SheetAt(0);

    ASSERT_EQ(written.RowCount(), expected.RowCount());
    for (int row = 1; row <= expected.RowCount(); ++row) {
      EXPECT_EQ(written.RowHeight(row), expected.RowHeight(row)) << row;
      const auto& cells = expected.Rows()[static_cast<std::size_t>(row - 1)].cells;
      EXPECT_EQ(written.Rows()[static_cast<std::size_t>(row - 1)].cells.size(), cells.size())
          << row;
      for (const auto& [column, cell] : cells) {
        EXPECT_EQ(written.CellText(row, column), cell.text) << row << "," << column;
        EXPECT_EQ(written.StyleAt(row, column), expected.StyleAt(row, column))
            << row << "," << column;
      }
    }
    // Today's writer also breaks after a last page that is full.
    std::vector<int> breaks = expected.PageBreaks();
    if (!breaks.empty() && breaks.back() > expected.RowCount()) breaks.pop_back();
    EXPECT_EQ(written.PageBreaks(), breaks);
    for (int column = 1; column <= 4 * kCellsPerProblem; ++column) {
      EXPECT_EQ(written.ColumnWidth(column), expected.ColumnWidth(column)) << column;
    }
  }
}

// Two- and three-number sections share the columns: the widest use of each column, and the
// two-number exercises close up into the third number's columns.
TEST(WorkbookSheet, TwoNumberExercisesCloseUpBesideThreeNumberSections) {
  const SectionedSheet sheet = SheetOf(
      {{"一、两个数", 6, 3, 0, 4, false, true}, {"二、三个数", 4, 4, 1, 0, true, false}}, 8);
  const MemoryWorkbook workbook = Written(sheet);
  const MemorySheet& worksheet = workbook.SheetAt(0);
  const ReadSheet read = Read(worksheet);
  const Exercise& two = sheet.sections[0].worksheet.exercises[0];
  const int row = read.rows[1].row;
  const auto shown = [&](int part) { return Shown(PartText(two, part), IsBlankPart(two, part)); };
  EXPECT_EQ(worksheet.CellText(row, 4), shown(kSecondNumber));
  EXPECT_EQ(worksheet.CellText(row, 5), "=");
  EXPECT_EQ(worksheet.CellText(row, 6), shown(kResult));
  EXPECT_FALSE(worksheet.HasCell(row, 8));
  EXPECT_EQ(worksheet.StyleAt(row, 6).alignment, Alignment::Left);

  // Four exercises across; no column hidden; the third number's column is wide enough for a
  // two-number exercise's blank result as well.
  for (int column = 1; column <= 4 * kCellsPerProblem; ++column) {
    EXPECT_GT(worksheet.ColumnWidth(column), 0.0) << column;
  }
  EXPECT_EQ(worksheet.ColumnWidth(6), 9.0);
  EXPECT_EQ(worksheet.ColumnWidth(4 * kCellsPerProblem + 1), MemorySheet::kDefaultColumnWidth);
  // The three-number forms close their blanks in the second sign's column.
  const Exercise& three = sheet.sections[1].worksheet.exercises[0];
  const int formsRow = read.rows.back().row;
  EXPECT_EQ(worksheet.CellText(formsRow + 3, 3), PartText(three, kSecondSign));
}

TEST(WorkbookSheet, AnswerKeyRepeatsTheHeadingsAndFillsEveryBlank) {
  SectionedSheet sheet = SheetOf(ThreeSections(), 11);
  sheet.answers = true;
  const MemoryWorkbook workbook = Written(sheet);
  ASSERT_EQ(workbook.SheetCount(), 2);
  const MemorySheet& answers = workbook.SheetAt(1);
  EXPECT_EQ(answers.Name(), kAnswerSheetName);
  EXPECT_EQ(answers.LeftHeader(), "答案\n卷号 K7M3Q9TX");

  const ReadSheet read = Read(answers);
  std::vector<std::string> headings;
  for (const ReadRow& row : read.rows) {
    if (!row.heading.empty()) headings.push_back(row.heading);
  }
  EXPECT_EQ(headings,
            (std::vector<std::string>{sheet.sections[0].heading, sheet.sections[1].heading,
                                      sheet.sections[2].heading}));
  EXPECT_EQ(AllNumbers(read), Range(1, 72));

  // Every blank of every section holds its answer in bold, in the section's own order.
  for (std::size_t s = 0, at = 0; s < sheet.sections.size(); ++s) {
    const GeneratedWorksheet& worksheet = sheet.sections[s].worksheet;
    while (at < read.rows.size() && read.rows[at].heading != sheet.sections[s].heading) ++at;
    ++at;
    for (int i = 0; i < static_cast<int>(worksheet.exercises.size()); ++at) {
      ASSERT_LT(at, read.rows.size());
      for (std::size_t k = 0; k < read.rows[at].numbers.size(); ++k, ++i) {
        const int base = static_cast<int>(k) * kCellsPerProblem;
        const Exercise& exercise = worksheet.exercises[static_cast<std::size_t>(i)];
        const int blankColumn = base + PartOfPlace(exercise.blank) + 2;
        EXPECT_EQ(answers.CellText(read.rows[at].row, blankColumn), ValueText(Answer(exercise)));
        EXPECT_TRUE(answers.StyleAt(read.rows[at].row, blankColumn).font.bold);
      }
    }
  }
}

}  // namespace
}  // namespace tandrel
