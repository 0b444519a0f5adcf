#include "export/WorkbookWritten.h"

#include <algorithm>

#include "export/WorkbookLayout.h"
#include "generation/WrittenForm.h"

namespace tandrel {

namespace {

// A digit cell: as wide as a column of four-digit numbers, as tall as it is wide in print.
constexpr double kDigitColumnWidth = 4.1;
constexpr double kDigitRowHeight = 24.0;
// Room on a printed page for the blocks below its spacer row, in points.
constexpr double kPageRoom = 700.0;

// The columns of an exercise that have width, counted from its first column.
std::vector<int> VisibleColumns(const ColumnPlan& plan) {
  std::vector<int> visible;
  for (int j = 0; j < kCellsPerProblem; ++j) {
    if (plan.widths[static_cast<std::size_t>(j)] > 0) visible.push_back(j + 1);
  }
  return visible;
}

int GridsRows(const std::vector<WrittenGrid>& grids) {
  int rows = 0;
  for (const WrittenGrid& grid : grids)
    rows += (rows > 0 ? 1 : 0) + static_cast<int>(grid.rows.size());
  return rows;
}

bool Fits(const std::vector<WrittenGrid>& grids, std::size_t columns) {
  return std::all_of(grids.begin(), grids.end(), [&](const WrittenGrid& grid) {
    return static_cast<std::size_t>(grid.columns) <= columns;
  });
}

// One grid with its top row at `top`, its units in the last of `columns`.
void WriteGrid(Sheet& sheet, int top, int baseColumn, const std::vector<int>& columns,
               const WrittenGrid& grid) {
  const auto sheetColumn = [&](int column) {
    const std::size_t fromRight = static_cast<std::size_t>(grid.columns - 1 - column);
    return baseColumn + columns[columns.size() - 1 - fromRight];
  };
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const WrittenGridRow& row = grid.rows[r];
    const int sheetRow = top + static_cast<int>(r);
    const bool dividend = grid.longDivision && static_cast<int>(r) == grid.bracketRow;
    for (int column = 0; column < grid.columns; ++column) {
      const WrittenGridCell& cell = row.cells[static_cast<std::size_t>(column)];
      const int at = sheetColumn(column);
      if (cell.kind == WrittenCell::Given) {
        sheet.SetCellTextFormat(sheetRow, at);
        sheet.SetCellText(sheetRow, at, cell.text + (cell.pointAfter ? "." : ""));
      }
      if (cell.kind == WrittenCell::Write) sheet.SetCellBox(sheetRow, at);
      if (dividend && column >= grid.bracketColumn) sheet.SetCellTopBorder(sheetRow, at);
      if (dividend && column == grid.bracketColumn) sheet.SetCellLeftBorder(sheetRow, at);
      // A rule under a row is the top edge of the row below it.
      if (r > 0 && grid.rows[r - 1].ruleBelow) sheet.SetCellTopBorder(sheetRow, at);
    }
  }
}

}  // namespace

WorksheetSettings LaidOutSettings(const GeneratedWorksheet& worksheet) {
  WorksheetSettings settings = worksheet.settings;
  settings.vertical = SetsOutColumnForms(worksheet.exercises, settings.vertical);
  return settings;
}

int WrittenFormRows(const std::vector<Exercise>& exercises, const ColumnPlan& plan) {
  const std::size_t columns = VisibleColumns(plan).size();
  int rows = 0;
  for (const Exercise& exercise : exercises) {
    const std::vector<WrittenGrid> grids = WrittenGridsOf(exercise);
    if (Fits(grids, columns)) rows = std::max(rows, GridsRows(grids));
  }
  return rows;
}

ColumnPlan WrittenColumnPlan(ColumnPlan plan) {
  for (double& width : plan.widths) {
    if (width > 0) width = kDigitColumnWidth;
  }
  return plan;
}

double WrittenBlockHeight(int formRows) { return kExerciseRowHeight + formRows * kDigitRowHeight; }

int WrittenRowsPerPage(int formRows) {
  const double room = kPageRoom - kSpacerRowHeight;
  const int blocks = std::max(1, static_cast<int>(room / WrittenBlockHeight(formRows)));
  return 1 + blocks * (1 + formRows);
}

void SetWrittenRowHeights(Sheet& sheet, int row, int formRows) {
  for (int k = 1; k <= formRows; ++k) sheet.SetRowHeight(row + k, kDigitRowHeight);
}

void WriteWrittenForm(Sheet& sheet, int row, int baseColumn, const ColumnPlan& plan,
                      const Exercise& exercise) {
  const std::vector<int> columns = VisibleColumns(plan);
  const std::vector<WrittenGrid> grids = WrittenGridsOf(exercise);
  if (!Fits(grids, columns.size())) return;
  int top = row + 1;
  for (const WrittenGrid& grid : grids) {
    WriteGrid(sheet, top, baseColumn, columns, grid);
    top += static_cast<int>(grid.rows.size()) + 1;
  }
}

}  // namespace tandrel
