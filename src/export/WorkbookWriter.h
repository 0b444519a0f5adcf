#pragma once

#include <QString>

#include <array>
#include <memory>
#include <string>

#include <optional>

#include "export/Sheet.h"
#include "export/Workbook.h"
#include "export/WorkbookAnswerSheet.h"
#include "export/WorksheetWriter.h"

namespace tandrel {

// The worksheet as a spreadsheet: every printed page starts with a low spacer row, then rows
// of numbered exercises side by side, nine columns each, optionally each followed by the
// exercises' vertical forms in the rows beneath, with a manual page break after a fixed
// number of rows. Page setup, header, footer and column formats are set when the writer is
// made. With answers asked for, a second sheet "答案" holds the answer key. `worksheet` must
// outlive the writer.
class WorkbookWriter final : public WorksheetWriter {
 public:
  // Adds its sheets to `workbook`, which Save then saves.
  WorkbookWriter(const GeneratedWorksheet& worksheet, std::unique_ptr<Workbook> workbook);
  // Writes into a workbook held in memory and saved as an .xlsx file.
  explicit WorkbookWriter(const GeneratedWorksheet& worksheet);

  void BeginRow() override;
  void AddExercise(int exerciseIndex) override;
  void EndRow(int exercisesInRow) override;
  std::optional<std::string> Save(const QString& path) override;

 private:
  void SetUpSheet();
  void SetPageBreakAfterFullPage(int rowsPerPage);

  const GeneratedWorksheet& m_worksheet;
  std::unique_ptr<Workbook> m_workbook;
  Sheet* m_sheet;  // the worksheet, the workbook's first sheet
  std::optional<WorkbookAnswerSheet> m_answerSheet;
  int m_writtenRows = 0;       // rows of written calculations under every line; 0: none
  int m_stepLines = 0;         // rows under each row of exercises for their step lines
  WorksheetSettings m_layout;  // the settings the sheet is laid out by
  int m_sheetRow = 0;          // the current row; 0 before the first
  bool m_pageTopPending = true;
  int m_page = 0;  // the printed page of the current row, from 1
  int m_numberingCounter = 0;
  int m_exercisesInRow = 0;
  int m_exercisesWritten = 0;
};

}  // namespace tandrel
