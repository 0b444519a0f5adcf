#pragma once

#include <string>
#include <vector>

#include "export/Sheet.h"
#include "export/WorkbookCells.h"
#include "export/WorkbookLayout.h"
#include "generation/Generation.h"

namespace tandrel {

// The workbook's answer key, a sheet of its own: the worksheet's rows of exercises again,
// without vertical forms, numbered as on the worksheet, every blank replaced by its answer
// in bold. Its pages are laid out like the worksheet's pages without vertical forms. Where
// the worksheet numbers every page from 1 and has more than one page, the answers of each
// worksheet page follow a heading "【第 N 页】", so that every number leads to one exercise.
// A sheet of several sections repeats each section's heading before its answers.
//
// The worksheet writer reports its rows as it writes them; the sheet is written once the
// worksheet is complete, when its pages are known. The worksheets must outlive it.
class WorkbookAnswerSheet {
 public:
  // The answer key of one worksheet: names `sheet` and sets up its page and columns.
  WorkbookAnswerSheet(const GeneratedWorksheet& worksheet, Sheet& sheet);
  // The answer key of a sheet of sections, headed by `leftHeader`, its columns as `columns`
  // plans them, its numbers padded to the digits of `largestNumber`. BeginSection names the
  // worksheet of the rows that follow.
  WorkbookAnswerSheet(Sheet& sheet, const std::string& leftHeader, const ColumnPlan& columns,
                      int largestNumber, bool renumberPerPage);

  // The rows that follow are of `worksheet`; a non-empty `heading` stands above the first.
  void BeginSection(const GeneratedWorksheet& worksheet, const std::string& heading);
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
    const GeneratedWorksheet* worksheet = nullptr;
    std::string sectionHeading;  // written above the row when not empty
    std::vector<NumberedExercise> exercises;
  };

  int NextRow();
  void KeepOnOnePage(int rows);
  void BreakPage();
  void WriteHeading(int worksheetPage);
  void WriteExercise(int row, int baseColumn, const Row& source, const NumberedExercise& exercise);
  void WriteStepLineRows(int sheetRow, const Row& source, int stepLines);

  Sheet& m_sheet;
  const GeneratedWorksheet* m_worksheet = nullptr;  // of the rows reported next
  std::string m_pendingHeading;
  int m_exercisesAcross = 1;
  bool m_thirdNumberShown = false;
  int m_largestNumber = 0;
  bool m_renumberPerPage = false;
  std::vector<Row> m_rows;

  int m_sheetRow = 0;       // the last row written; 0 before the first
  int m_rowsOnPage = 0;     // rows below the page's spacer row
  bool m_pageOpen = false;  // false until the next row opens a page with its spacer row
};

}  // namespace tandrel
