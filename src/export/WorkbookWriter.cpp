#include "export/WorkbookWriter.h"

#include "export/MemoryWorkbook.h"
#include "export/WorkbookLayout.h"
#include "generation/WorkedSteps.h"

namespace tandrel {

namespace {

// A vertical form sets its signs in the first sign's column and its numbers, right-aligned,
// in the second number's column.
constexpr int kFormSignColumn = 3;
constexpr int kFormNumberColumn = 4;

bool IsBlank(const std::string& field) { return field == kWorkbookBlank; }

// A field as the workbook writes it: the blank marker spelled out as room to write in.
std::string Shown(const std::string& field) {
  return field == kBlankMarker ? std::string(kWorkbookBlank) : field;
}

// Rows a vertical form takes under its exercise row: one per number and the result line, or
// for mixed exercises two forms of two numbers, one above the other.
int FormRows(const WorksheetSettings& settings) {
  if (SetOutAsSteps(settings.mixed, settings.operandCount)) return 6;
  return settings.operandCount + 1;
}

int RowsPerPage(const WorksheetSettings& settings) {
  if (!settings.vertical) return kRowsPerPage;
  return settings.operandCount == 2 ? kRowsPerPageTwoNumberForms : kRowsPerPageThreeNumberForms;
}

}  // namespace

WorkbookWriter::WorkbookWriter(const GeneratedWorksheet& worksheet,
                               std::unique_ptr<Workbook> workbook)
    : m_worksheet(worksheet), m_workbook(std::move(workbook)), m_sheet(&m_workbook->AddSheet()) {
  SetUpSheet();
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
  FormatExerciseColumns(*m_sheet, settings);
}

void WorkbookWriter::BeginRow() {
  if (m_pageTopPending) {
    ++m_sheetRow;
    m_sheet->SetRowHeight(m_sheetRow, kSpacerRowHeight);
    m_pageTopPending = false;
    ++m_page;
    if (m_worksheet.settings.renumberPerPage) m_numberingCounter = 0;
  } else {
    // The row above is the last row of the previous block; it keeps the blocks apart.
    m_sheet->SetRowHeight(m_sheetRow, kExerciseRowHeight);
  }
  ++m_sheetRow;
  if (m_worksheet.settings.vertical) {
    for (int j = 1; j <= FormRows(m_worksheet.settings); ++j) {
      m_sheet->InsertRow(m_sheetRow + j);
    }
  }
  m_exercisesInRow = 0;
  if (m_answerSheet) m_answerSheet->BeginRow(m_page);
}

void WorkbookWriter::AddExercise(int exerciseIndex) {
  const WorksheetSettings& settings = m_worksheet.settings;
  const Problem& problem = m_worksheet.table.at(static_cast<std::size_t>(exerciseIndex));
  const int base = m_exercisesInRow * kCellsPerProblem;
  ++m_exercisesInRow;

  m_sheet->SetRowHeight(m_sheetRow, kExerciseRowHeight);
  m_sheet->SetCellTextFormat(m_sheetRow, base + kNumberColumn);
  m_sheet->SetCellText(m_sheetRow, base + kNumberColumn,
                       ExerciseNumberText(m_numberingCounter + 1, settings.problemCount));

  for (int j = kFirstNumber; j <= kResult; ++j) {
    m_sheet->SetCellText(m_sheetRow, base + j + 2, Shown(problem[j]));
  }
  m_sheet->SetCellAlignment(m_sheetRow, base + kResultColumn, Alignment::Left);

  if (settings.vertical) WriteVerticalForm(problem, base);
  if (m_answerSheet) m_answerSheet->AddExercise(exerciseIndex, m_numberingCounter + 1);
  ++m_numberingCounter;
  ++m_exercisesWritten;
}

void WorkbookWriter::EndRow(int /*exercisesInRow*/) {
  // A short last row takes as many rows as a full one.
  const WorksheetSettings& settings = m_worksheet.settings;
  if (settings.vertical) m_sheetRow += FormRows(settings);
  SetPageBreakAfterFullPage(RowsPerPage(settings));
  // The answer key's headings need the worksheet's last page.
  if (m_answerSheet && m_exercisesWritten == m_worksheet.settings.problemCount) {
    m_answerSheet->Write();
  }
}

std::optional<std::string> WorkbookWriter::Save(const QString& path) {
  return m_workbook->SaveAs(path);
}

void WorkbookWriter::SetPageBreakAfterFullPage(int rowsPerPage) {
  if (m_sheetRow % rowsPerPage != 0) return;
  m_sheet->SetPageBreak(m_sheetRow + 1);
  m_pageTopPending = true;
}

int WorkbookWriter::ClosingColumn(int baseColumn) const {
  // Two-number exercises hide the third number and its sign, so the blank closes in the
  // "=" column.
  return baseColumn + (m_worksheet.settings.operandCount == 3 ? 5 : 7);
}

void WorkbookWriter::WriteVerticalForm(const Problem& problem, int baseColumn) {
  const int row = m_sheetRow;
  if (!SetOutAsSteps(m_worksheet.settings.mixed, m_worksheet.settings.operandCount)) {
    WriteFormNumber(row + 1, baseColumn, Shown(problem[kFirstNumber]));
    WriteFormSignedNumber(row + 2, baseColumn, problem[kFirstSign], Shown(problem[kSecondNumber]));
    if (m_worksheet.settings.operandCount == 3) {
      WriteFormSignedNumber(row + 3, baseColumn, problem[kSecondSign],
                            Shown(problem[kThirdNumber]));
    }
    WriteFormResult(row + m_worksheet.settings.operandCount + 1, baseColumn,
                    Shown(problem[kResult]));
    return;
  }
  // A mixed exercise as the two steps it is worked in, the second under the first.
  const WorkedSteps worked = WorkOutSteps(problem, {});
  for (int step = 0; step < 2; ++step) {
    const Problem& form = worked.steps[static_cast<std::size_t>(step)];
    const int top = row + 3 * step;
    WriteFormNumber(top + 1, baseColumn, Shown(form[kFirstNumber]));
    WriteFormSignedNumber(top + 2, baseColumn, form[kFirstSign], Shown(form[kSecondNumber]));
    WriteFormResult(top + 3, baseColumn, Shown(form[kResult]));
  }
}

// The first number stands alone, so a blank there opens under the sign and closes past the
// number, framing the number's cell.
void WorkbookWriter::WriteFormNumber(int row, int baseColumn, const std::string& number) {
  if (IsBlank(number)) {
    m_sheet->SetCellText(row, baseColumn + kFormSignColumn, kBlankOpening);
    m_sheet->SetCellText(row, ClosingColumn(baseColumn), kBlankClosing);
  } else {
    m_sheet->SetCellText(row, baseColumn + kFormNumberColumn, number);
  }
  m_sheet->SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Right);
}

// The sign keeps its own cell; a blank beside it opens at the left edge of the number's cell
// and closes past it, so the line reads "＋ (   )".
void WorkbookWriter::WriteFormSignedNumber(int row, int baseColumn, const std::string& sign,
                                           const std::string& number) {
  m_sheet->SetCellText(row, baseColumn + kFormSignColumn, sign);
  m_sheet->SetCellAlignment(row, baseColumn + kFormSignColumn, Alignment::Center);
  if (IsBlank(number)) {
    m_sheet->SetCellText(row, baseColumn + kFormNumberColumn, kBlankOpening);
    m_sheet->SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Left);
    m_sheet->SetCellText(row, ClosingColumn(baseColumn), kBlankClosing);
  } else {
    m_sheet->SetCellText(row, baseColumn + kFormNumberColumn, number);
    m_sheet->SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Right);
  }
}

void WorkbookWriter::WriteFormResult(int row, int baseColumn, const std::string& result) {
  const int closing = ClosingColumn(baseColumn);
  m_sheet->SetCellTopBorder(row, baseColumn + kFormSignColumn);
  m_sheet->SetCellTopBorder(row, baseColumn + kFormNumberColumn);
  m_sheet->SetCellTopBorder(row, closing);
  m_sheet->SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Right);
  if (IsBlank(result)) {
    m_sheet->SetCellText(row, baseColumn + kFormSignColumn, kBlankOpening);
    m_sheet->SetCellText(row, closing, kBlankClosing);
  } else {
    m_sheet->SetCellText(row, baseColumn + kFormNumberColumn, result);
  }
}

}  // namespace tandrel
