#pragma once

#include <vector>

#include "export/Sheet.h"
#include "generation/Generation.h"

namespace tandrel {

// The workbook's answer key, a sheet of its own: the worksheet's rows of exercises again,
// without vertical forms, numbered as on the worksheet, every blank replaced by its answer
// in bold. Its pages are laid out like the worksheet's pages without vertical forms. Where
// the worksheet numbers every page from 1 and has more than one page, the answers of each
// worksheet page follow a heading "【第 N 页】", so that every number leads to one exercise.
//
// The worksheet writer reports its rows as it writes them; the sheet is written once the
// worksheet is complete, when its pages are known. `worksheet` must outlive it.
class WorkbookAnswerSheet {
 public:
  // Names `sheet` and sets up its page and columns.
  WorkbookAnswerSheet(const GeneratedWorksheet& worksheet, Sheet& sheet);

  // A new row of the worksheet, on its page `worksheetPage` (from 1).
  void BeginRow(int worksheetPage);
  // Exercise `exerciseIndex` of the row, numbered `number` on the worksheet.
  void AddExercise(int exerciseIndex, int number);
  // Writes every row reported; once, after the worksheet's last row.
  void Write();

 private:
  struct NumberedExercise {
    int index = 0;
    int number = 0;
  };
  struct Row {
    int worksheetPage = 0;
    std::vector<NumberedExercise> exercises;
  };

  int NextRow();
  void KeepOnOnePage(int rows);
  void BreakPage();
  void WriteHeading(int worksheetPage);
  void WriteExercise(int row, int baseColumn, const NumberedExercise& exercise);

  const GeneratedWorksheet& m_worksheet;
  Sheet& m_sheet;
  std::vector<Row> m_rows;

  int m_sheetRow = 0;       // the last row written; 0 before the first
  int m_rowsOnPage = 0;     // rows below the page's spacer row
  bool m_pageOpen = false;  // false until the next row opens a page with its spacer row
};

}  // namespace tandrel
