#include "export/WorkbookAnswerSheet.h"

#include <cassert>
#include <utility>

#include "export/WorkbookLayout.h"
#include "generation/WorkedSteps.h"

namespace tandrel {

namespace {

// A page holds its spacer row and this many rows of exercises or headings.
constexpr int kRowsBelowSpacer = kRowsPerPage - 1;

}  // namespace

WorkbookAnswerSheet::WorkbookAnswerSheet(const GeneratedWorksheet& worksheet, Sheet& sheet)
    : WorkbookAnswerSheet(sheet, AnswerSheetLeftHeader(worksheet.descriptionText),
                          ColumnPlanOf(worksheet.settings), worksheet.settings.problemCount,
                          worksheet.settings.renumberPerPage) {
  m_worksheet = &worksheet;
}

WorkbookAnswerSheet::WorkbookAnswerSheet(Sheet& sheet, const std::string& leftHeader,
                                         const ColumnPlan& columns, int largestNumber,
                                         bool renumberPerPage)
    : m_sheet(sheet),
      m_exercisesAcross(columns.exercisesAcross),
      m_thirdNumberShown(columns.thirdNumberShown),
      m_largestNumber(largestNumber),
      m_renumberPerPage(renumberPerPage) {
  m_sheet.SetPageSetup(WorkbookPageSetup());
  m_sheet.SetName(kAnswerSheetName);
  m_sheet.SetLeftHeader(leftHeader);
  m_sheet.SetRightFooter(WorkbookPageNumbers());
  FormatColumns(m_sheet, columns);
}

void WorkbookAnswerSheet::BeginSection(const GeneratedWorksheet& worksheet,
                                       const std::string& heading) {
  m_worksheet = &worksheet;
  m_pendingHeading = heading;
}

void WorkbookAnswerSheet::BeginRow(int worksheetPage) {
  assert(m_worksheet != nullptr);
  m_rows.push_back({worksheetPage, m_worksheet, std::move(m_pendingHeading), {}});
  m_pendingHeading.clear();
}

void WorkbookAnswerSheet::AddExercise(int exerciseIndex, int number) {
  assert(!m_rows.empty());
  m_rows.back().exercises.push_back({exerciseIndex, number});
}

void WorkbookAnswerSheet::Write() {
  const bool headings = m_renumberPerPage && !m_rows.empty() && m_rows.back().worksheetPage > 1;
  int headedPage = 0;
  for (const Row& row : m_rows) {
    const bool pageHeading = headings && row.worksheetPage != headedPage;
    const int headingRows = (pageHeading ? 1 : 0) + (row.sectionHeading.empty() ? 0 : 1);
    const int stepLines = StepLineCount(row.worksheet->exercises);
    // A heading never ends a page without its first row of answers, nor a row without its
    // worked steps.
    if (headingRows > 0 || stepLines > 0) KeepOnOnePage(headingRows + 1 + stepLines);
    if (pageHeading) {
      WriteHeading(row.worksheetPage);
      headedPage = row.worksheetPage;
    }
    if (!row.sectionHeading.empty()) {
      WriteSectionHeading(m_sheet, NextRow(), row.sectionHeading, m_exercisesAcross);
    }
    const int sheetRow = NextRow();
    m_sheet.SetRowHeight(sheetRow, kExerciseRowHeight);
    for (std::size_t i = 0; i < row.exercises.size(); ++i) {
      WriteExercise(sheetRow, static_cast<int>(i) * kCellsPerProblem, row, row.exercises[i]);
    }
    WriteStepLineRows(sheetRow, row, stepLines);
  }
}

// The next row of the sheet, opening a page with its spacer row first where one is due, and
// breaking the page after its last row.
int WorkbookAnswerSheet::NextRow() {
  if (!m_pageOpen) {
    ++m_sheetRow;
    m_sheet.SetRowHeight(m_sheetRow, kSpacerRowHeight);
    m_rowsOnPage = 0;
    m_pageOpen = true;
  }
  ++m_sheetRow;
  ++m_rowsOnPage;
  if (m_rowsOnPage == kRowsBelowSpacer) BreakPage();
  return m_sheetRow;
}

void WorkbookAnswerSheet::KeepOnOnePage(int rows) {
  if (m_pageOpen && m_rowsOnPage + rows > kRowsBelowSpacer) BreakPage();
}

void WorkbookAnswerSheet::BreakPage() {
  m_sheet.SetPageBreak(m_sheetRow + 1);
  m_pageOpen = false;
}

void WorkbookAnswerSheet::WriteHeading(int worksheetPage) {
  const int row = NextRow();
  m_sheet.SetRowHeight(row, kExerciseRowHeight);
  m_sheet.SetCellText(row, kNumberColumn, AnswerPageHeading(worksheetPage));
  m_sheet.SetCellFont(row, kNumberColumn, kAnswerFont);
  // Left-aligned, the heading runs on over the empty cells to its right.
  m_sheet.SetCellAlignment(row, kNumberColumn, Alignment::Left);
}

// The worked steps of the row's exercises set out in step lines, one row per step.
void WorkbookAnswerSheet::WriteStepLineRows(int sheetRow, const Row& source, int stepLines) {
  for (int step = 0; step < stepLines; ++step) {
    m_sheet.SetRowHeight(NextRow(), kExerciseRowHeight);
  }
  for (std::size_t i = 0; i < source.exercises.size(); ++i) {
    const auto index = static_cast<std::size_t>(source.exercises[i].index);
    WriteStepLines(m_sheet, sheetRow, static_cast<int>(i) * kCellsPerProblem,
                   source.worksheet->exercises.at(index), true);
  }
}

// The exercise as on the worksheet's row, its answer in the blank's cell.
void WorkbookAnswerSheet::WriteExercise(int row, int baseColumn, const Row& source,
                                        const NumberedExercise& exercise) {
  const GeneratedWorksheet& worksheet = *source.worksheet;
  const ExerciseCells cells{worksheet.settings.operandCount, m_thirdNumberShown};
  WriteExerciseLine(m_sheet, row, baseColumn, cells,
                    worksheet.exercises.at(static_cast<std::size_t>(exercise.index)),
                    ExerciseNumberText(exercise.number, m_largestNumber), true);
}

}  // namespace tandrel
