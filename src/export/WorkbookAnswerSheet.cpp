#include "export/WorkbookAnswerSheet.h"

#include <cassert>

#include "export/WorkbookLayout.h"

namespace tandrel {

namespace {

// A page holds its spacer row and this many rows of exercises or headings.
constexpr int kRowsBelowSpacer = kRowsPerPage - 1;

}  // namespace

WorkbookAnswerSheet::WorkbookAnswerSheet(const GeneratedWorksheet& worksheet, Sheet& sheet)
    : m_worksheet(worksheet), m_sheet(sheet) {
  m_sheet.SetPageSetup(WorkbookPageSetup());
  m_sheet.SetName(kAnswerSheetName);
  m_sheet.SetLeftHeader(AnswerSheetLeftHeader(worksheet.descriptionText));
  m_sheet.SetRightFooter(WorkbookPageNumbers());
  FormatExerciseColumns(m_sheet, worksheet.settings);
}

void WorkbookAnswerSheet::BeginRow(int worksheetPage) { m_rows.push_back({worksheetPage, {}}); }

void WorkbookAnswerSheet::AddExercise(int exerciseIndex, int number) {
  assert(!m_rows.empty());
  m_rows.back().exercises.push_back({exerciseIndex, number});
}

void WorkbookAnswerSheet::Write() {
  const bool headings =
      m_worksheet.settings.renumberPerPage && !m_rows.empty() && m_rows.back().worksheetPage > 1;
  int headedPage = 0;
  for (const Row& row : m_rows) {
    if (headings && row.worksheetPage != headedPage) {
      KeepOnOnePage(2);  // a heading never ends a page without its first row of answers
      WriteHeading(row.worksheetPage);
      headedPage = row.worksheetPage;
    }
    const int sheetRow = NextRow();
    m_sheet.SetRowHeight(sheetRow, kExerciseRowHeight);
    for (std::size_t i = 0; i < row.exercises.size(); ++i) {
      WriteExercise(sheetRow, static_cast<int>(i) * kCellsPerProblem, row.exercises[i]);
    }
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

// The exercise as on the worksheet's row, its answer in the blank's cell.
void WorkbookAnswerSheet::WriteExercise(int row, int baseColumn, const NumberedExercise& exercise) {
  const Problem& problem = m_worksheet.table.at(static_cast<std::size_t>(exercise.index));
  const auto answerAt = static_cast<std::size_t>(exercise.index);
  const std::string answer =
      answerAt < m_worksheet.answers.size() ? m_worksheet.answers[answerAt] : std::string();

  m_sheet.SetCellTextFormat(row, baseColumn + kNumberColumn);
  m_sheet.SetCellText(row, baseColumn + kNumberColumn,
                      ExerciseNumberText(exercise.number, m_worksheet.settings.problemCount));
  for (int field = kFirstNumber; field <= kResult; ++field) {
    const int column = baseColumn + field + 2;
    if (problem[field] == kBlankMarker) {
      m_sheet.SetCellTextFormat(row, column);
      m_sheet.SetCellFont(row, column, kAnswerFont);
      m_sheet.SetCellText(row, column, answer);
    } else {
      m_sheet.SetCellText(row, column, problem[field]);
    }
  }
  m_sheet.SetCellAlignment(row, baseColumn + kResultColumn, Alignment::Left);
}

}  // namespace tandrel
