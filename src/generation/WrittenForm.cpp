#include "generation/WrittenForm.h"

#include <algorithm>

#include "generation/WorkedSteps.h"

namespace tandrel {

namespace {

bool IsWholeValue(const ExerciseValue& value) {
  return value.state == ExerciseValue::State::Known && value.number.kind == NumberKind::Whole &&
         value.number.units >= 0 &&
         (!value.remainder ||
          (value.remainder->kind == NumberKind::Whole && value.remainder->units >= 0));
}

std::string Digits(std::int64_t value) { return std::to_string(value); }

int Length(const std::string& text) { return static_cast<int>(text.size()); }

class GridBuilder {
 public:
  explicit GridBuilder(int columns) { m_grid.columns = columns; }

  WrittenGridRow& AddRow(WrittenRow kind) {
    WrittenGridRow& row = m_grid.rows.emplace_back();
    row.kind = kind;
    row.cells.resize(static_cast<std::size_t>(m_grid.columns));
    return row;
  }

  // `digits` printed, the last in column `units`.
  void Give(WrittenGridRow& row, const std::string& digits, int units) const {
    for (int k = 0; k < Length(digits); ++k) {
      WrittenGridCell& cell = At(row, units - Length(digits) + 1 + k);
      cell.kind = WrittenCell::Given;
      cell.text = digits.substr(static_cast<std::size_t>(k), 1);
    }
  }

  // `count` cells of `kind` ending in column `units`, `answer` right-aligned in them.
  void Open(WrittenGridRow& row, WrittenCell kind, int count, int units,
            const std::string& answer = {}) const {
    for (int k = 0; k < count; ++k) {
      const int column = units - k;
      if (column < 0) break;
      WrittenGridCell& cell = At(row, column);
      cell.kind = kind;
      if (k < Length(answer)) {
        cell.answer = answer.substr(static_cast<std::size_t>(Length(answer) - 1 - k), 1);
      }
    }
  }

  void Sign(WrittenGridRow& row, const std::string& sign, int column) const {
    WrittenGridCell& cell = At(row, column);
    cell.kind = WrittenCell::Given;
    cell.text = sign;
  }

  WrittenGrid& Grid() { return m_grid; }

 private:
  static WrittenGridCell& At(WrittenGridRow& row, int column) {
    return row.cells[static_cast<std::size_t>(column)];
  }

  WrittenGrid m_grid;
};

// A number of the calculation: its digits, or cells for them when the child writes it in.
void PutNumber(GridBuilder& builder, WrittenGridRow& row, const FormEntry& entry, int units) {
  const std::string digits = Digits(entry.value.number.units);
  if (entry.blank) {
    builder.Open(row, WrittenCell::Write, Length(digits), units, digits);
  } else {
    builder.Give(row, digits, units);
  }
}

// How many digits the result may need, whatever the numbers' digits are.
int ResultRoom(Sign sign, int first, int second, int actual) {
  int room = std::max(first, second);
  if (sign == Sign::Plus) room += 1;
  if (sign == Sign::Times) room = first + second;
  return std::max(room, actual);
}

// The numbers right-aligned, the sign left of the second in front of the wider one; the
// carries' row and the rule under them, then for a product by two digits or more one row per
// partial product and a second rule; the result's cells last.
WrittenGrid ColumnGrid(const ColumnForm& form) {
  const Sign sign = form.signs[0];
  const std::string first = Digits(form.numbers[0].value.number.units);
  const std::string second = Digits(form.numbers[1].value.number.units);
  const std::string result = Digits(form.result.value.number.units);
  const int wider = std::max(Length(first), Length(second));
  const int room = ResultRoom(sign, Length(first), Length(second), Length(result));
  const int columns = std::max(wider + 1, room);
  const int units = columns - 1;

  GridBuilder builder(columns);
  PutNumber(builder, builder.AddRow(WrittenRow::Number), form.numbers[0], units);
  WrittenGridRow& secondRow = builder.AddRow(WrittenRow::Number);
  PutNumber(builder, secondRow, form.numbers[1], units);
  builder.Sign(secondRow, SignText(sign), units - wider);

  const bool partials = sign == Sign::Times && Length(second) >= 2;
  if (sign == Sign::Plus || sign == Sign::Minus) {
    builder.Open(builder.AddRow(WrittenRow::Carries), WrittenCell::Room, wider, units);
  }
  builder.Grid().rows.back().ruleBelow = true;
  if (partials) {
    const std::int64_t multiplicand = form.numbers[0].value.number.units;
    for (int place = 0; place < Length(second); ++place) {
      const int digit = second[static_cast<std::size_t>(Length(second) - 1 - place)] - '0';
      builder.Open(builder.AddRow(WrittenRow::Partial), WrittenCell::Write, Length(first) + 1,
                   units - place, Digits(multiplicand * digit));
    }
    builder.Grid().rows.back().ruleBelow = true;
  }
  builder.Open(builder.AddRow(WrittenRow::Result), WrittenCell::Write, room, units,
               form.result.blank ? result : std::string());
  return std::move(builder.Grid());
}

// The divisor left of the bracket, the dividend under it, a cell for a quotient digit over
// each of the dividend's digits, and two rows of room under it for each digit of the quotient:
// the product taken away and what is left with the next digit brought down.
WrittenGrid LongDivisionGrid(const ColumnForm& form) {
  const std::string dividend = Digits(form.numbers[0].value.number.units);
  const std::string divisor = Digits(form.numbers[1].value.number.units);
  const std::string quotient = Digits(form.result.value.number.units);
  const int columns = Length(divisor) + Length(dividend);
  const int units = columns - 1;

  GridBuilder builder(columns);
  builder.Open(builder.AddRow(WrittenRow::Quotient), WrittenCell::Write, Length(dividend), units,
               form.result.blank ? quotient : std::string());
  WrittenGridRow& dividendRow = builder.AddRow(WrittenRow::Dividend);
  PutNumber(builder, dividendRow, form.numbers[0], units);
  PutNumber(builder, dividendRow, form.numbers[1], Length(divisor) - 1);
  for (int line = 0; line < 2 * Length(quotient); ++line) {
    builder.Open(builder.AddRow(WrittenRow::Working), WrittenCell::Room, Length(dividend), units);
  }
  WrittenGrid& grid = builder.Grid();
  grid.longDivision = true;
  grid.bracketColumn = Length(divisor);
  grid.bracketRow = 1;
  return std::move(grid);
}

bool Writable(const ColumnForm& form) {
  if (form.numbers.size() != 2 || form.signs.size() != 1 || form.signs[0] == Sign::None) {
    return false;
  }
  if (form.signs[0] == Sign::Divide && form.numbers[1].value.number.units == 0) return false;
  return IsWholeValue(form.numbers[0].value) && IsWholeValue(form.numbers[1].value) &&
         IsWholeValue(form.result.value) && !form.numbers[0].value.remainder &&
         !form.numbers[1].value.remainder;
}

}  // namespace

WrittenGrid WrittenGridOf(const ColumnForm& form) {
  if (!Writable(form)) return {};
  return form.signs[0] == Sign::Divide ? LongDivisionGrid(form) : ColumnGrid(form);
}

std::vector<WrittenGrid> WrittenGridsOf(const Exercise& exercise) {
  if (exercise.form != PracticeForm::Written || exercise.blank != kResultPlace) return {};
  std::vector<ColumnForm> forms;
  if (exercise.NumberCount() == 3) {
    const WorkedSteps worked = WorkOutSteps(exercise);
    forms = {worked.steps[0], worked.steps[1]};
  } else {
    forms = {ColumnFormOf(exercise)};
  }
  std::vector<WrittenGrid> grids;
  for (const ColumnForm& form : forms) {
    WrittenGrid grid = WrittenGridOf(form);
    if (grid.columns == 0) return {};
    grids.push_back(std::move(grid));
  }
  return grids;
}

bool WritesRemainderApart(const Exercise& exercise) {
  return exercise.value.remainder.has_value() && !WrittenGridsOf(exercise).empty();
}

}  // namespace tandrel
