#include "export/WorkbookWriter.h"

#include "export/MemoryWorkbook.h"
#include "export/WorkbookLayout.h"

namespace tandrel {

namespace {

// A vertical form sets its signs in the first sign's column and its numbers, right-aligned,
// in the second number's column.
constexpr int kFormSignColumn = 3;
constexpr int kFormNumberColumn = 4;

bool IsBlank(const std::string& field) { return field == kWorkbookBlank; }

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
    for (int j = 1; j <= m_worksheet.settings.operandCount + 1; ++j) {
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

  Fields exercise;
  for (int j = 0; j < static_cast<int>(exercise.size()); ++j) {
    const std::string& field = problem[j];
    exercise[static_cast<std::size_t>(j)] = field == kBlankMarker ? kWorkbookBlank : field;
    m_sheet->SetCellText(m_sheetRow, base + j + 2, exercise[static_cast<std::size_t>(j)]);
  }
  m_sheet->SetCellAlignment(m_sheetRow, base + kResultColumn, Alignment::Left);

  if (settings.vertical) WriteVerticalForm(exercise, base);
  if (m_answerSheet) m_answerSheet->AddExercise(exerciseIndex, m_numberingCounter + 1);
  ++m_numberingCounter;
  ++m_exercisesWritten;
}

void WorkbookWriter::EndRow(int /*exercisesInRow*/) {
  // A short last row takes as many rows as a full one.
  if (!m_worksheet.settings.vertical) {
    SetPageBreakAfterFullPage(kRowsPerPage);
  } else if (m_worksheet.settings.operandCount == 2) {
    m_sheetRow += 3;
    SetPageBreakAfterFullPage(kRowsPerPageTwoNumberForms);
  } else {
    m_sheetRow += 4;
    SetPageBreakAfterFullPage(kRowsPerPageThreeNumberForms);
  }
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

// A mixed exercise that adds a product or quotient ("a ＋ b × c") is calculated by its
// product first, so its form reads b, × c, ＋ a; the exercise row keeps the order as drawn.
void WorkbookWriter::WriteVerticalForm(const Fields& exercise, int baseColumn) {
  const std::string& firstSign = exercise[1];
  const std::string& secondSign = exercise[3];
  Fields form = exercise;
  if (m_worksheet.settings.mixed && firstSign == kPlus &&
      (secondSign == kTimes || secondSign == kDivide)) {
    form = {exercise[2], exercise[3], exercise[4], exercise[1],
            exercise[0], exercise[5], exercise[6]};
  }

  const int row = m_sheetRow;
  WriteFormNumber(row + 1, baseColumn, form[0]);
  WriteFormSignedNumber(row + 2, baseColumn, form[1], form[2]);
  int resultRow = row + 3;
  if (m_worksheet.settings.operandCount == 3) {
    WriteFormSignedNumber(row + 3, baseColumn, form[3], form[4]);
    resultRow = row + 4;
  }
  WriteFormResult(resultRow, baseColumn, form[6]);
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
