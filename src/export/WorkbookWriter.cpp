/*
 * Lays the exercises out on a spreadsheet one block at a time, driven by the shared row loop.
 * BeginRow opens a block, AddExercise fills its slots of kCellsPerProblem columns from left to
 * right, and EndRow moves past the block's extra rows and may end the page. m_sheetRow, m_page and
 * m_numberingCounter carry the position from call to call, and m_pageTopPending makes the next
 * BeginRow start a new page with a spacer row. With answers on, every call is passed on to the
 * answer sheet, which is written out when the row holding the last exercise ends.
 */
#include "export/WorkbookWriter.h"

#include "export/MemoryWorkbook.h"
#include "export/WorkbookCells.h"
#include "export/WorkbookLayout.h"
#include "export/WorkbookWritten.h"
#include "generation/WorkedSteps.h"

namespace tandrel {

// The member order matters here: m_workbook is declared before m_sheet, so AddSheet runs on the
// workbook that was just moved in.
WorkbookWriter::WorkbookWriter(const GeneratedWorksheet& worksheet,
                               std::unique_ptr<Workbook> workbook)
    : m_worksheet(worksheet),
      m_workbook(std::move(workbook)),
      m_sheet(&m_workbook->AddSheet()),
      m_writtenRows(WrittenFormRows(worksheet.exercises, ColumnPlanOf(worksheet.settings))),
      m_stepLines(StepLineCount(worksheet.exercises)),
      m_layout(LaidOutSettings(worksheet)) {
  SetUpSheet();
  // The answer sheet is added after the worksheet, so the worksheet stays the workbook's first
  // sheet.
  if (worksheet.settings.answers) m_answerSheet.emplace(worksheet, m_workbook->AddSheet());
}

WorkbookWriter::WorkbookWriter(const GeneratedWorksheet& worksheet)
    : WorkbookWriter(worksheet, std::make_unique<MemoryWorkbook>()) {}

void WorkbookWriter::SetUpSheet() {
  const WorksheetSettings& settings = m_worksheet.settings;
  m_sheet->SetPageSetup(WorkbookPageSetup());
  m_sheet->SetName(kWorkbookSheetName);
  m_sheet->SetLeftHeader(WorkbookLeftHeader(m_worksheet.headerLine, m_worksheet.descriptionText));
  m_sheet->SetCenterFooter(m_worksheet.ratingLine);
  m_sheet->SetRightFooter(WorkbookPageNumbers());
  if (m_writtenRows > 0) {
    FormatColumns(*m_sheet, WrittenColumnPlan(ColumnPlanOf(settings)));
  } else {
    FormatExerciseColumns(*m_sheet, settings);
  }
}

void WorkbookWriter::BeginRow() {
  // This holds for the first row and for the first row after each break. Starting from m_sheetRow
  // 0, the spacer becomes row 1, the exercise line row 2, and m_page becomes 1.
  if (m_pageTopPending) {
    ++m_sheetRow;
    m_sheet->SetRowHeight(m_sheetRow, kSpacerRowHeight);
    m_pageTopPending = false;
    ++m_page;
    if (m_layout.renumberPerPage) m_numberingCounter = 0;
  } else {
    // The row above is the last row of the previous block; it keeps the blocks apart.
    m_sheet->SetRowHeight(m_sheetRow, kExerciseRowHeight);
  }
  ++m_sheetRow;
  if (m_writtenRows > 0) {
    // Each block gets the same number of written-form rows beneath its line, whether or not its
    // exercises fill them.
    for (int j = 1; j <= m_writtenRows; ++j) m_sheet->InsertRow(m_sheetRow + j);
    SetWrittenRowHeights(*m_sheet, m_sheetRow, m_writtenRows);
  } else if (m_layout.vertical) {
    for (int j = 1; j <= FormRows(m_layout); ++j) {
      m_sheet->InsertRow(m_sheetRow + j);
    }
  }
  // The step-line rows follow the line and any form rows, numbered from the line down.
  for (int j = 1; j <= m_stepLines; ++j) m_sheet->SetRowHeight(m_sheetRow + j, kExerciseRowHeight);
  m_exercisesInRow = 0;
  if (m_answerSheet) m_answerSheet->BeginRow(m_page);
}

void WorkbookWriter::AddExercise(int exerciseIndex) {
  const WorksheetSettings& settings = m_layout;
  const Exercise& exercise = m_worksheet.exercises.at(static_cast<std::size_t>(exerciseIndex));
  // This gives the column offset of the exercise's slot. The third exercise in a row, for example,
  // starts kCellsPerProblem * 2 columns in.
  const int base = m_exercisesInRow * kCellsPerProblem;
  ++m_exercisesInRow;

  m_sheet->SetRowHeight(m_sheetRow, kExerciseRowHeight);
  const ExerciseCells cells = CellsOf(settings);
  WriteExerciseLine(*m_sheet, m_sheetRow, base, cells, exercise,
                    ExerciseNumberText(m_numberingCounter + 1, settings.problemCount));
  if (m_writtenRows > 0) {
    WriteWrittenForm(*m_sheet, m_sheetRow, base, ColumnPlanOf(settings), exercise);
  } else if (settings.vertical) {
    WriteVerticalForm(*m_sheet, m_sheetRow, base, cells, settings, exercise);
  }
  WriteStepLines(*m_sheet, m_sheetRow, base, exercise, false);
  // The answer key gets the same number as the worksheet line, read before the counter moves on.
  if (m_answerSheet) m_answerSheet->AddExercise(exerciseIndex, m_numberingCounter + 1);
  ++m_numberingCounter;
  ++m_exercisesWritten;
}

void WorkbookWriter::EndRow(int /*exercisesInRow*/) {
  // A short last row takes as many rows as a full one.
  const WorksheetSettings& settings = m_layout;
  if (m_writtenRows > 0) {
    // This leaves m_sheetRow on the block's last row. For example, a line on row 2 with 3 form
    // rows and 1 step line ends on row 6.
    m_sheetRow += m_writtenRows + m_stepLines;
    SetPageBreakAfterFullPage(WrittenRowsPerPage(m_writtenRows + m_stepLines));
  } else {
    if (settings.vertical) m_sheetRow += FormRows(settings);
    m_sheetRow += m_stepLines;
    SetPageBreakAfterFullPage(RowsPerPage(settings, m_stepLines));
  }
  // The answer key's headings need the worksheet's last page.
  if (m_answerSheet && m_exercisesWritten == m_layout.problemCount) {
    m_answerSheet->Write();
  }
}

std::optional<std::string> WorkbookWriter::Save(const QString& path) {
  return m_workbook->SaveAs(path);
}

void WorkbookWriter::SetPageBreakAfterFullPage(int rowsPerPage) {
  // A break falls only when the row count reaches a whole multiple of rowsPerPage, which counts
  // the spacer row. With 21, the breaks come after rows 21, 42 and so on.
  if (m_sheetRow % rowsPerPage != 0) return;
  m_sheet->SetPageBreak(m_sheetRow + 1);
  m_pageTopPending = true;
}

}  // namespace tandrel
