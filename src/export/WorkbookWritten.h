#pragma once

#include <vector>

#include "export/Sheet.h"
#include "export/WorkbookLayout.h"
#include "generation/Exercise.h"
#include "generation/Generation.h"

namespace tandrel {

// Written calculations in a workbook: under an exercise's line, one cell per digit in rows of
// their own, on the exercise's visible columns with the units in its last one; a cell to write
// in is boxed, a rule is the top edge of the row under it, a long division's bracket the top
// and left edges of its dividend. The steps of an exercise of three numbers stand one under
// the other. A sheet with written calculations gives every visible column of an exercise the
// same width, so that the cells come out square.

// The settings a sheet is laid out by: vertical forms only where some exercise is set out in
// columns.
WorksheetSettings LaidOutSettings(const GeneratedWorksheet& worksheet);

// Rows under the line that the written calculations of `exercises` need in columns of the
// plan; 0 when there are none.
int WrittenFormRows(const std::vector<Exercise>& exercises, const ColumnPlan& plan);

// The plan with every visible column as wide as a digit cell.
ColumnPlan WrittenColumnPlan(ColumnPlan plan);

// A line and its `formRows` rows, in points.
double WrittenBlockHeight(int formRows);
// Rows per printed page, spacer row included, of blocks of a line and `formRows` rows.
int WrittenRowsPerPage(int formRows);

// The heights of the `formRows` rows under the line at `row`.
void SetWrittenRowHeights(Sheet& sheet, int row, int formRows);

// The written calculation of `exercise` in the rows under `row`; nothing for one set out on
// its line alone, or too wide for its exercise's columns.
void WriteWrittenForm(Sheet& sheet, int row, int baseColumn, const ColumnPlan& plan,
                      const Exercise& exercise);

}  // namespace tandrel
