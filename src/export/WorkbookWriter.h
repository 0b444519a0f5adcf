#pragma once

#include <QString>

#include <array>
#include <memory>
#include <string>

#include "export/Sheet.h"
#include "export/WorksheetWriter.h"

namespace tandrel {

// The worksheet as a spreadsheet: every printed page starts with a low spacer row, then rows
// of numbered exercises side by side, nine columns each, optionally each followed by the
// exercises' vertical forms in the rows beneath, with a manual page break after a fixed
// number of rows. Page setup, header, footer and column formats are set when the writer is
// made. `worksheet` must outlive the writer.
class WorkbookWriter final : public WorksheetWriter {
 public:
  // Writes into `sheet`, which Save then saves.
  WorkbookWriter(const GeneratedWorksheet& worksheet, std::unique_ptr<Sheet> sheet);
  // Writes into a sheet held in memory and saved as an .xlsx workbook.
  explicit WorkbookWriter(const GeneratedWorksheet& worksheet);

  void BeginRow() override;
  void AddExercise(int exerciseIndex) override;
  void EndRow(int exercisesInRow) override;
  std::optional<std::string> Save(const QString& path) override;

 private:
  using Fields = std::array<std::string, 7>;  // fields 0 to 6, blanks already spelled out

  void SetUpSheet();
  void WriteVerticalForm(const Fields& exercise, int baseColumn);
  void WriteFormNumber(int row, int baseColumn, const std::string& number);
  void WriteFormSignedNumber(int row, int baseColumn, const std::string& sign,
                             const std::string& number);
  void WriteFormResult(int row, int baseColumn, const std::string& result);
  void SetPageBreakAfterFullPage(int rowsPerPage);
  int ClosingColumn(int baseColumn) const;

  const GeneratedWorksheet& m_worksheet;
  std::unique_ptr<Sheet> m_sheet;
  int m_sheetRow = 0;  // the current row; 0 before the first
  bool m_pageTopPending = true;
  int m_numberingCounter = 0;
  int m_exercisesInRow = 0;
};

}  // namespace tandrel
