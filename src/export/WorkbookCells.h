#pragma once

#include <string>

#include "export/Sheet.h"
#include "generation/Exercise.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// How an exercise's fields sit in its nine columns (see WorkbookLayout.h). A sheet that gives
// room to a third number and its sign may also hold two-number exercises: their "=" and result
// then move up into the third number's sign and number columns, and their blanks close there,
// so that no empty stretch opens inside the exercise.
struct ExerciseCells {
  int operandCount = 2;
  bool thirdNumberShown = false;  // the sheet's third-number columns have width

  // The column of `field` counted from the exercise's first column; 0 when the field is not
  // written.
  int ColumnOf(int field) const;
  // The column after a vertical form's numbers, where a blank closes.
  int ClosingColumn() const;
};

// The cells of an exercise as today's single sheet places them.
ExerciseCells CellsOf(const WorksheetSettings& settings);

// Rows a vertical form takes under its exercise row.
int FormRows(const WorksheetSettings& settings);

// Rows per printed page of a sheet of these exercises alone, spacer row included; `stepLines`
// rows under each row of exercises for the exercises set out in step lines.
int RowsPerPage(const WorksheetSettings& settings, int stepLines = 0);

// A number or result as the workbook writes it: a blank spelled out as room to write in.
std::string Shown(const std::string& text, bool blank);

// The exercise line at `row`, from column `baseColumn` + 1 on: its number, then its parts.
// An answer key's line (`answerKey`) shows the blank's answer, in bold.
void WriteExerciseLine(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                       const Exercise& exercise, const std::string& numberText,
                       bool answerKey = false);

// The step lines of an exercise set out in them, in the rows under `row`: "＝" at the start of
// each, room to write after it; an answer key's (`answerKey`) with the worked step after it.
void WriteStepLines(Sheet& sheet, int row, int baseColumn, const Exercise& exercise,
                    bool answerKey);

// A section's heading at `row`, in one cell merged across the columns of `exercisesAcross`
// exercises.
void WriteSectionHeading(Sheet& sheet, int row, const std::string& heading, int exercisesAcross);

// The vertical form of `exercise` in the rows under `row`, as its practice form asks: one
// column calculation, or the two worked steps.
void WriteVerticalForm(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                       const WorksheetSettings& settings, const Exercise& exercise);

}  // namespace tandrel
