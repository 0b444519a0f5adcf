#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel {

// The written calculation (笔算) of an exercise as the textbooks set it out, in a grid of
// digit cells: one column per place value, the units in one column (the last, unless decimals
// are added or taken away: then their points stand under each other), so that every writer
// draws the same grid its own way.

enum class WrittenCell : std::uint8_t {
  Empty,  // nothing printed, no room kept
  Given,  // a digit or a sign, printed
  Write,  // a cell for a digit the child writes
  Room,   // room to write in, without a cell drawn: carries, the working of a long division
};

enum class WrittenRow : std::uint8_t {
  Number,    // a number of the calculation, the second with its sign in front
  Carries,   // a low row for the little carries and borrows, above the rule
  Partial,   // a partial product of a long product, shifted by its place
  Result,    // the result, under the rule
  Quotient,  // the quotient, above a long division's bracket
  Dividend,  // the divisor, left of the bracket, and the dividend under it
  Working,   // a product to take away or what is left, under a long division
};

struct WrittenGridCell {
  WrittenCell kind = WrittenCell::Empty;
  std::string text;         // of a given cell: a digit or a sign
  std::string answer;       // the digit that fills a cell to write in, where it is known
  bool pointAfter = false;  // a given number's decimal point follows this, its units digit
};

struct WrittenGridRow {
  WrittenRow kind = WrittenRow::Number;
  std::vector<WrittenGridCell> cells;  // one per column
  bool ruleBelow = false;              // a rule under the row, over all the columns
};

struct WrittenGrid {
  int columns = 0;
  int fractionDigits = 0;  // columns right of the units: the decimal places of a sum or difference
  std::vector<WrittenGridRow> rows;
  // A long division: the bracket's upright stands at the left edge of column `bracketColumn`
  // in the dividend's row, its top over that row from there to the last column.
  bool longDivision = false;
  int bracketColumn = 0;
  int bracketRow = 0;

  // The place value of a column: 0 for the units, -1 for the tenths.
  int PlaceOf(int column) const { return columns - 1 - fractionDigits - column; }
};

// The grids of an exercise of the written form: one, or one per step for an exercise of three
// numbers, in the order worked. None when the exercise is set out on its line alone: a blank
// other than the result, a fraction, a decimal outside a sum or difference of two numbers, or a
// value out of range.
std::vector<WrittenGrid> WrittenGridsOf(const Exercise& exercise);

// The grid of one column calculation of two numbers; empty (no columns) when it has none.
// Decimals are set out only when `decimals` allows them.
WrittenGrid WrittenGridOf(const ColumnForm& form, bool decimals = false);

// Whether a sheet that asks for vertical forms (`vertical`) sets any out in columns: not when
// every exercise is in the written form, set out as written or on its line alone.
bool SetsOutColumnForms(const std::vector<Exercise>& exercises, bool vertical);

// Whether a division with a remainder is written on its line as "(  )……(  )".
bool WritesRemainderApart(const Exercise& exercise);

}  // namespace tandrel
