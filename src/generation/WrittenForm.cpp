#include "generation/WrittenForm.h"

#include <algorithm>

#include "generation/WorkedSteps.h"

namespace tandrel {

namespace {

// A value the grid can set out: a whole number (a quotient with its remainder), or where
// `decimals` allows, a decimal; none below zero.
bool IsSetOut(const ExerciseValue& value, bool decimals) {
  const auto fits = [&](const ExactNumber& number, bool decimal) {
    const bool kind =
        number.kind == NumberKind::Whole || (decimal && number.kind == NumberKind::Decimal);
    return kind && number.units >= 0;
  };
  return value.state == ExerciseValue::State::Known && fits(value.number, decimals) &&
         (!value.remainder || fits(*value.remainder, false));
}

std::string Digits(std::int64_t value) { return std::to_string(value); }

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// A number's digits either side of its decimal point.
struct SplitDigits {
  std::string whole;
  std::string fraction;
};

SplitDigits Split(const ExactNumber& number) {
  const std::string text = NumberText(number);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return {text, {}};
  return {text.substr(0, point), text.substr(point + 1)};
}

// A decimal's digits as written, without its point: "0.16" is "016".
SplitDigits AllDigits(const ExactNumber& number) {
  SplitDigits digits = Split(number);
  return {digits.whole + digits.fraction, {}};
}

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

  // A number by its point: the whole digits ending in column `units`, the decimals after it.
  void GiveSplit(WrittenGridRow& row, const SplitDigits& digits, int units) const {
    Give(row, digits.whole, units);
    if (digits.fraction.empty()) return;
    Give(row, digits.fraction, units + Length(digits.fraction));
    At(row, units).pointAfter = true;
  }

  // `whole` cells of `kind` ending in column `units` and `fraction` after it, `answer` in them
  // by its point.
  void OpenSplit(WrittenGridRow& row, WrittenCell kind, int whole, int fraction, int units,
                 const SplitDigits& answer) const {
    Open(row, kind, whole, units, answer.whole);
    std::string decimals = answer.fraction;
    decimals.resize(static_cast<std::size_t>(fraction), ' ');
    Open(row, kind, fraction, units + fraction, decimals);
    for (int k = 1; k <= fraction; ++k) {
      WrittenGridCell& cell = At(row, units + k);
      if (cell.answer == " ") cell.answer.clear();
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
void PutNumber(GridBuilder& builder, WrittenGridRow& row, const FormEntry& entry, int units,
               const SplitDigits& digits) {
  if (entry.blank) {
    builder.OpenSplit(row, WrittenCell::Write, Length(digits.whole), Length(digits.fraction), units,
                      digits);
  } else {
    builder.GiveSplit(row, digits, units);
  }
}

// How many digits the result may need, whatever the numbers' digits are.
int ResultRoom(Sign sign, int first, int second, int actual) {
  int room = std::max(first, second);
  if (sign == Sign::Plus) room += 1;
  if (sign == Sign::Times) room = first + second;
  return std::max(room, actual);
}

// The numbers right-aligned (decimals by their points), the sign left of the second in front of
// the wider one; the carries' row and the rule under them, then for a product by two digits or
// more one row per partial product and a second rule; the result's cells last.
WrittenGrid ColumnGrid(const ColumnForm& form) {
  const Sign sign = form.signs[0];
  const ExactNumber& a = form.numbers[0].value.number;
  const ExactNumber& b = form.numbers[1].value.number;
  // A product of decimals is written with the last digits under each other, each factor's
  // point where it stands, and worked as the product of the digits.
  const bool byLastDigits =
      sign == Sign::Times && (a.kind == NumberKind::Decimal || b.kind == NumberKind::Decimal);
  const SplitDigits firstDigits = byLastDigits ? AllDigits(a) : Split(a);
  const SplitDigits secondDigits = byLastDigits ? AllDigits(b) : Split(b);
  const SplitDigits resultDigits =
      byLastDigits ? SplitDigits{Digits(a.units * b.units), {}} : Split(form.result.value.number);
  const std::string& first = firstDigits.whole;
  const std::string& second = secondDigits.whole;
  const int fraction = std::max(
      {Length(firstDigits.fraction), Length(secondDigits.fraction), Length(resultDigits.fraction)});
  const int wider = std::max(Length(first), Length(second));
  const int room = ResultRoom(sign, Length(first), Length(second), Length(resultDigits.whole));
  const int columns = std::max(wider + 1, room) + fraction;
  const int units = columns - 1 - fraction;

  GridBuilder builder(columns);
  builder.Grid().fractionDigits = fraction;
  WrittenGridRow& firstRow = builder.AddRow(WrittenRow::Number);
  PutNumber(builder, firstRow, form.numbers[0], units, firstDigits);
  WrittenGridRow& secondRow = builder.AddRow(WrittenRow::Number);
  PutNumber(builder, secondRow, form.numbers[1], units, secondDigits);
  builder.Sign(secondRow, SignText(sign), units - wider);
  if (byLastDigits) {
    // Rows may move as rows are added: mark the points through the grid.
    WrittenGrid& grid = builder.Grid();
    for (const auto& [row, number] : {std::pair{0, &a}, std::pair{1, &b}}) {
      if (number->kind != NumberKind::Decimal || form.numbers[static_cast<std::size_t>(row)].blank)
        continue;
      grid.rows[static_cast<std::size_t>(row)]
          .cells[static_cast<std::size_t>(units - number->places)]
          .pointAfter = true;
    }
  }

  // A factor below 1 is worked by its digits from the first that is not 0: 0.4 by 4 alone.
  const std::string multiplier = byLastDigits ? Digits(b.units) : second;
  const bool partials = sign == Sign::Times && Length(multiplier) >= 2;
  if (sign == Sign::Plus || sign == Sign::Minus) {
    builder.Open(builder.AddRow(WrittenRow::Carries), WrittenCell::Room, wider + fraction,
                 columns - 1);
  }
  builder.Grid().rows.back().ruleBelow = true;
  if (partials) {
    const std::int64_t multiplicand = form.numbers[0].value.number.units;
    for (int place = 0; place < Length(multiplier); ++place) {
      const int digit = multiplier[static_cast<std::size_t>(Length(multiplier) - 1 - place)] - '0';
      builder.Open(builder.AddRow(WrittenRow::Partial), WrittenCell::Write, Length(first) + 1,
                   units - place, Digits(multiplicand * digit));
    }
    builder.Grid().rows.back().ruleBelow = true;
  }
  builder.OpenSplit(builder.AddRow(WrittenRow::Result), WrittenCell::Write, room, fraction, units,
                    form.result.blank ? resultDigits : SplitDigits{});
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
  PutNumber(builder, dividendRow, form.numbers[0], units, Split(form.numbers[0].value.number));
  PutNumber(builder, dividendRow, form.numbers[1], Length(divisor) - 1,
            Split(form.numbers[1].value.number));
  for (int line = 0; line < 2 * Length(quotient); ++line) {
    builder.Open(builder.AddRow(WrittenRow::Working), WrittenCell::Room, Length(dividend), units);
  }
  WrittenGrid& grid = builder.Grid();
  grid.longDivision = true;
  grid.bracketColumn = Length(divisor);
  grid.bracketRow = 1;
  return std::move(grid);
}

bool Writable(const ColumnForm& form, bool decimals) {
  if (form.numbers.size() != 2 || form.signs.size() != 1 || form.signs[0] == Sign::None) {
    return false;
  }
  const Sign sign = form.signs[0];
  if (sign == Sign::Divide && form.numbers[1].value.number.units == 0) return false;
  // Sums and differences of decimals by their points, products by their last digits.
  const bool byPoint =
      decimals && (sign == Sign::Plus || sign == Sign::Minus || sign == Sign::Times);
  return IsSetOut(form.numbers[0].value, byPoint) && IsSetOut(form.numbers[1].value, byPoint) &&
         IsSetOut(form.result.value, byPoint) && !form.numbers[0].value.remainder &&
         !form.numbers[1].value.remainder;
}

}  // namespace

WrittenGrid WrittenGridOf(const ColumnForm& form, bool decimals) {
  if (!Writable(form, decimals)) return {};
  return form.signs[0] == Sign::Divide ? LongDivisionGrid(form) : ColumnGrid(form);
}

std::vector<WrittenGrid> WrittenGridsOf(const Exercise& exercise) {
  if (exercise.form != PracticeForm::Written || exercise.blank != kResultPlace) return {};
  // The steps of three numbers pass whole values on; two may be decimals.
  const bool decimals = exercise.NumberCount() == 2;
  std::vector<ColumnForm> forms;
  if (exercise.NumberCount() == 3) {
    const WorkedSteps worked = WorkOutSteps(exercise);
    forms = {worked.steps[0], worked.steps[1]};
  } else {
    forms = {ColumnFormOf(exercise)};
  }
  std::vector<WrittenGrid> grids;
  for (const ColumnForm& form : forms) {
    WrittenGrid grid = WrittenGridOf(form, decimals);
    if (grid.columns == 0) return {};
    grids.push_back(std::move(grid));
  }
  return grids;
}

bool SetsOutColumnForms(const std::vector<Exercise>& exercises, bool vertical) {
  return vertical && std::any_of(exercises.begin(), exercises.end(),
                                 [](const Exercise& e) { return e.form != PracticeForm::Written; });
}

bool WritesRemainderApart(const Exercise& exercise) {
  return exercise.value.remainder.has_value() && !WrittenGridsOf(exercise).empty();
}

}  // namespace tandrel
