#include "export/WorkbookSheetWriter.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "export/MemoryWorkbook.h"
#include "export/PlanRecord.h"
#include "export/SheetWriters.h"
#include "export/WorkbookAnswerSheet.h"
#include "export/WorkbookCells.h"
#include "export/WorkbookLayout.h"
#include "export/WorkbookWritten.h"
#include "generation/WorkedSteps.h"

namespace tandrel::sections {

namespace {

// Rows without a height of their own, the rows of vertical forms, print at about this height.
constexpr double kFormRowHeight = 15.0;
// The last form row of a block grows to an exercise row's height once anything follows it on
// the page, which gives room to write the result.
constexpr double kResultRowGrowth = kExerciseRowHeight - kFormRowHeight;
constexpr double kTolerance = 1e-6;

// A row of exercises with its vertical forms, its step lines or its `writtenRows` rows of written
// calculations, as the last block of a page.
double BlockHeight(const GeneratedWorksheet& worksheet, int writtenRows) {
  const WorksheetSettings settings = LaidOutSettings(worksheet);
  const double steps = StepLineCount(worksheet.exercises) * kExerciseRowHeight;
  if (writtenRows > 0) return WrittenBlockHeight(writtenRows) + steps;
  if (!settings.vertical) return kExerciseRowHeight + steps;
  return kExerciseRowHeight + FormRows(settings) * kFormRowHeight + steps;
}

// The height of a full page of a single worksheet of these exercises.
double PageHeight(const GeneratedWorksheet& worksheet, int writtenRows) {
  if (writtenRows > 0) {
    const int blocks = (WrittenRowsPerPage(writtenRows) - 1) / (1 + writtenRows);
    return kSpacerRowHeight + blocks * WrittenBlockHeight(writtenRows);
  }
  const WorksheetSettings settings = LaidOutSettings(worksheet);
  const int stepLines = StepLineCount(worksheet.exercises);
  const int rowsPerBlock = (settings.vertical ? 1 + FormRows(settings) : 1) + stepLines;
  const int blocks = (RowsPerPage(settings, stepLines) - 1) / rowsPerBlock;
  const double growth = settings.vertical ? (blocks - 1) * kResultRowGrowth : 0.0;
  return kSpacerRowHeight + blocks * BlockHeight(worksheet, 0) + growth;
}

int SectionCount(const SheetSection& section) {
  return static_cast<int>(section.worksheet.exercises.size());
}

class SectionedWorkbookWriter {
 public:
  SectionedWorkbookWriter(const SectionedSheet& sheet, Workbook& workbook)
      : m_sheet(sheet), m_worksheet(workbook.AddSheet()), m_columns(PlanColumns(sheet)) {
    bool written = false;
    for (const SheetSection& section : sheet.sections) {
      const int rows = WrittenFormRows(section.worksheet.exercises, m_columns);
      m_writtenRows.push_back(rows);
      written = written || rows > 0;
      m_pageHeight = std::min(m_pageHeight, PageHeight(section.worksheet, rows));
      m_largestNumber = std::max(m_largestNumber, section.firstNumber + SectionCount(section) - 1);
    }
    if (written) m_columns = WrittenColumnPlan(m_columns);
    SetUpSheet();
    if (sheet.answers) {
      // The answer key keeps its lines in the plain columns.
      m_answers.emplace(workbook.AddSheet(), SectionedAnswerLeftHeader(sheet.sheetNumber),
                        PlanColumns(sheet), m_largestNumber, sheet.renumberPerPage);
    }
  }

  void Write() {
    for (std::size_t s = 0; s < m_sheet.sections.size(); ++s) {
      m_sectionWrittenRows = m_writtenRows[s];
      m_labels.emplace_back(m_sheet.sections[s].worksheet.exercises.size());
      WriteSection(m_sheet.sections[s]);
    }
    if (m_answers) m_answers->Write();
  }

  // Each exercise's page and number as written; after Write.
  const SheetLabels& Labels() const { return m_labels; }

 private:
  static ColumnPlan PlanColumns(const SectionedSheet& sheet) {
    std::vector<const WorksheetSettings*> kinds;
    for (const SheetSection& section : sheet.sections) kinds.push_back(&section.worksheet.settings);
    return CombinedColumnPlan(kinds);
  }

  void SetUpSheet() {
    m_worksheet.SetPageSetup(WorkbookPageSetup());
    m_worksheet.SetName(kWorkbookSheetName);
    const GeneratedWorksheet* first =
        m_sheet.sections.empty() ? nullptr : &m_sheet.sections.front().worksheet;
    m_worksheet.SetLeftHeader(SectionedLeftHeader(first ? first->headerLine : HeaderLine(),
                                                  m_sheet.sheetNumber, m_sheet.title));
    m_worksheet.SetCenterFooter(first ? first->ratingLine : RatingLine());
    m_worksheet.SetRightFooter(WorkbookPageNumbers());
    FormatColumns(m_worksheet, m_columns);
  }

  void WriteSection(const SheetSection& section) {
    const WorksheetSettings settings = LaidOutSettings(section.worksheet);
    // Numbers run on from the previous section only where every page numbers its exercises
    // from 1 and the sheet counts through its sections.
    if (!(m_sheet.renumberPerPage && m_sheet.numbering == Numbering::Continuous)) {
      m_counter = section.firstNumber - 1;
    }
    if (m_answers) m_answers->BeginSection(section.worksheet, section.heading);
    const int count = SectionCount(section);
    if (count == 0) return;
    if (!section.heading.empty()) {
      // The heading goes to the next page with the section's first row when both do not fit.
      MakeRoom(kExerciseRowHeight + BlockHeight(section.worksheet, m_sectionWrittenRows));
      WriteSectionHeading(m_worksheet, NextRow(kExerciseRowHeight), section.heading,
                          m_columns.exercisesAcross);
    }
    const int perRow = std::max(1, settings.perRow);
    for (int first = 0; first < count; first += perRow) {
      WriteRow(section, first, std::min(perRow, count - first));
    }
  }

  void WriteRow(const SheetSection& section, int first, int count) {
    const WorksheetSettings settings = LaidOutSettings(section.worksheet);
    const double block = BlockHeight(section.worksheet, m_sectionWrittenRows);
    MakeRoom(block);
    const int row = NextRow(block);
    m_worksheet.SetRowHeight(row, kExerciseRowHeight);
    if (m_answers) m_answers->BeginRow(m_page);
    const ExerciseCells cells{settings.operandCount, m_columns.thirdNumberShown};
    for (int k = 0; k < count; ++k) {
      const int index = first + k;
      const Exercise& exercise = section.worksheet.exercises.at(static_cast<std::size_t>(index));
      const int base = k * kCellsPerProblem;
      ++m_counter;
      WriteExerciseLine(m_worksheet, row, base, cells, exercise,
                        ExerciseNumberText(m_counter, m_largestNumber));
      if (m_sectionWrittenRows > 0) {
        WriteWrittenForm(m_worksheet, row, base, m_columns, exercise);
      } else if (settings.vertical) {
        WriteVerticalForm(m_worksheet, row, base, cells, settings, exercise);
      }
      WriteStepLines(m_worksheet, row, base, exercise, false);
      if (m_answers) m_answers->AddExercise(index, m_counter);
      m_labels.back()[static_cast<std::size_t>(index)] = {m_page, m_counter};
    }
    for (int step = 0; step < StepLineCount(section.worksheet.exercises); ++step) {
      m_worksheet.SetRowHeight(++m_sheetRow, kExerciseRowHeight);
    }
    if (m_sectionWrittenRows > 0) {
      SetWrittenRowHeights(m_worksheet, row, m_sectionWrittenRows);
      m_sheetRow += m_sectionWrittenRows;
    } else if (settings.vertical) {
      m_sheetRow += FormRows(settings);
      m_lastFormRow = m_sheetRow;
    }
  }

  // Opens a new page unless the page open has `height` points left.
  void MakeRoom(double height) {
    const double growth = m_lastFormRow != 0 ? kResultRowGrowth : 0.0;
    if (m_pageOpen && m_usedOnPage + growth + height <= m_pageHeight + kTolerance) return;
    if (m_sheetRow > 0) m_worksheet.SetPageBreak(m_sheetRow + 1);
    ++m_sheetRow;
    m_worksheet.SetRowHeight(m_sheetRow, kSpacerRowHeight);
    m_usedOnPage = kSpacerRowHeight;
    m_pageOpen = true;
    m_lastFormRow = 0;
    ++m_page;
    if (m_sheet.renumberPerPage) m_counter = 0;
  }

  // The next row of the page, taking `height` points of it. The last form row above gets its
  // room to write in.
  int NextRow(double height) {
    if (m_lastFormRow != 0) {
      m_worksheet.SetRowHeight(m_lastFormRow, kExerciseRowHeight);
      m_usedOnPage += kResultRowGrowth;
    }
    m_lastFormRow = 0;
    m_usedOnPage += height;
    return ++m_sheetRow;
  }

  const SectionedSheet& m_sheet;
  Sheet& m_worksheet;
  ColumnPlan m_columns;
  std::vector<int> m_writtenRows;  // by section: rows of written calculations under a line
  int m_sectionWrittenRows = 0;    // of the section being written
  std::optional<WorkbookAnswerSheet> m_answers;
  double m_pageHeight = std::numeric_limits<double>::max();
  int m_largestNumber = 1;

  int m_sheetRow = 0;     // the last row written; 0 before the first
  int m_lastFormRow = 0;  // the result row of the page's last vertical forms; 0: none
  double m_usedOnPage = 0;
  bool m_pageOpen = false;
  int m_page = 0;     // the printed page of the current row, from 1
  int m_counter = 0;  // the number of the last exercise written
  SheetLabels m_labels;
};

}  // namespace

void WriteWorkbookSheet(const SectionedSheet& sheet, Workbook& workbook) {
  SectionedWorkbookWriter(sheet, workbook).Write();
}

SheetLabels WorkbookSheetLabels(const SectionedSheet& sheet) {
  MemoryWorkbook scratch;
  SectionedWorkbookWriter writer(sheet, scratch);
  writer.Write();
  return writer.Labels();
}

std::optional<std::string> SaveWorkbookSheet(const SectionedSheet& sheet, const QString& path) {
  MemoryWorkbook workbook;
  WriteWorkbookSheet(sheet, workbook);
  for (auto& [name, value] : PlanProperties(PlanRecord({&sheet, 1}))) {
    workbook.AddProperty(std::move(name), std::move(value));
  }
  return workbook.SaveAs(path);
}

}  // namespace tandrel::sections
