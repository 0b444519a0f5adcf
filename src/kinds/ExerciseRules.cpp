/*
 * Works whole-number exercises under a kind's rules and decides whether an exercise belongs to a
 * kind. Work orders the steps by number count: two numbers take one step, three follow brackets or
 * precedence, and four go through WorkStepByStep with their nested brackets. Each step passes
 * through WorkStep, which refuses any step that breaks a carry, borrow, remainder, factor or
 * quotient rule, and the intermediate and result ranges are checked around it. Exact kinds are
 * handed to WorkExact and BelongsExact instead. Belongs checks the exercise's shape, numbers and
 * signs against the kind before working it.
 */
#include "kinds/ExerciseRules.h"

#include <algorithm>

#include "generation/BracketedSteps.h"
#include "kinds/ExactKinds.h"

namespace tandrel::kinds {

namespace {

// Digits of a non-negative value: 0 has one, 345 has three.
int DigitCount(std::int64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// `columns` has a bit for every column that regrouped; `longest` is the digit count of the
// longer number. "All" asks for every column below the longer number's top one, and at least
// one column in all (9 + 5 regroups in its only column).
bool Constrains(const Regrouping& rule) {
  // A rule that asks nothing lets WorkStep skip working out the column bits.
  return rule.units != UnitsRule::Any || rule.columns != ColumnsRule::Any;
}

// Bit 0 is the units column. For One, columns & (columns − 1) clears the lowest set bit, so only a
// single bit leaves 0: 0b100 & 0b011 is 0. For All with longest 3, below is 0b011: 457 + 68
// carries in units (7 + 8) and tens (5 + 6 + 1), giving 0b011, which passes.
bool KeepsRegrouping(const Regrouping& rule, std::uint32_t columns, int longest) {
  const bool units = (columns & 1u) != 0;
  if (rule.units == UnitsRule::None && units) return false;
  if (rule.units == UnitsRule::Must && !units) return false;
  switch (rule.columns) {
    case ColumnsRule::Any:
      return true;
    case ColumnsRule::None:
      return columns == 0;
    case ColumnsRule::AtLeastOne:
      return columns != 0;
    case ColumnsRule::One:
      return columns != 0 && (columns & (columns - 1u)) == 0;
    case ColumnsRule::All: {
      const std::uint32_t below = (1u << (longest - 1)) - 1u;
      return columns != 0 && (columns & below) == below;
    }
  }
  return true;
}

// notMultipleOf is tested before the modulo, so 0 leaves nothing out and is never a divisor.
bool LeftOut(const NumberChoice& choice, std::int64_t value) {
  return choice.notMultipleOf > 0 && value % choice.notMultipleOf == 0;
}

bool IsProduct(Operation sign) { return sign == Operation::Multiply || sign == Operation::Divide; }

// Whether one worked step is one a child needs no thought for: a − a, a ÷ a, × 1, ÷ 1.
bool TrivialStep(Operation sign, std::int64_t left, std::int64_t right) {
  // Addition never counts here; a zero addend is caught by IsTrivial's own zero check.
  switch (sign) {
    case Operation::Add:
      return false;
    case Operation::Subtract:
      return left == right;
    case Operation::Multiply:
      return left == 1 || right == 1;
    case Operation::Divide:
      return left == right || right == 1;
  }
  return false;
}

// The second step takes back the first: 3 ＋ 4 － 4, 5 × 9 ÷ 9, 5 × 9 ÷ 5, 21 ÷ 7 × 7.
bool Undoes(const Exercise& exercise) {
  // Only meaningful when the first step is worked first. For + and − either order counts (3 − 4 +
  // 4 too). For × and ÷, the first number is compared only after ×: 5 × 9 ÷ 5 returns to 9, while
  // 21 ÷ 7 × 21 does not return to a number.
  const auto& n = exercise.numbers;
  const auto& signs = exercise.signs;
  const auto inverse = [&signs](Operation one, Operation other) {
    return (signs[0] == one && signs[1] == other) || (signs[0] == other && signs[1] == one);
  };
  if (inverse(Operation::Add, Operation::Subtract)) return n[2] == n[1];
  if (inverse(Operation::Multiply, Operation::Divide)) {
    return n[2] == n[1] || (signs[0] == Operation::Multiply && n[2] == n[0]);
  }
  return false;
}

// Division by zero gives 0 instead of failing, because IsTrivial applies steps that WorkStep has
// not vetted.
std::int64_t Apply(Operation sign, std::int64_t left, std::int64_t right) {
  switch (sign) {
    case Operation::Add:
      return left + right;
    case Operation::Subtract:
      return left - right;
    case Operation::Multiply:
      return left * right;
    case Operation::Divide:
      return right == 0 ? 0 : left / right;
  }
  return 0;
}

// The reverse of SignOf. A ratio sign divides, and Plus and None fall back to Add.
Operation OperationOf(Sign sign) {
  switch (sign) {
    case Sign::Minus:
      return Operation::Subtract;
    case Sign::Times:
      return Operation::Multiply;
    case Sign::Divide:
    case Sign::Ratio:
      return Operation::Divide;
    case Sign::Plus:
    case Sign::None:
      break;
  }
  return Operation::Add;
}

// A four-number exercise worked step by step, each step passed to `step` (the sign, its two
// values, whether it is the last), which may refuse it; the final value, or nothing.
template <typename Step>
std::optional<std::int64_t> WorkFour(const Exercise& exercise, Step&& step) {
  // All four array slots are copied, whatever numberCount is, and each sign is converted for
  // WorkStepByStep.
  const std::vector<std::int64_t> numbers(exercise.numbers.begin(), exercise.numbers.end());
  std::vector<Sign> signs;
  for (const Operation sign : exercise.signs) signs.push_back(SignOf(sign));
  const auto worked =
      WorkStepByStep(numbers, signs, exercise.nested,
                     [&step](Sign sign, std::int64_t left, std::int64_t right, bool last) {
                       return step(OperationOf(sign), left, right, last);
                     });
  if (!worked) return std::nullopt;
  // The first value of the last line of working is taken as the exercise's value.
  return worked->back().values.front();
}

// Places outside the array fail the rule rather than reading past it.
bool KeepsSameNumbers(const ExerciseKind& kind, const Exercise& exercise) {
  if (!kind.sameNumbers) return true;
  const auto [first, second] = *kind.sameNumbers;
  return first < exercise.numbers.size() && second < exercise.numbers.size() &&
         exercise.numbers[first] == exercise.numbers[second];
}

}  // namespace

// Add falls out of the switch to Plus, as would any value outside the enum.
Sign SignOf(Operation operation) {
  switch (operation) {
    case Operation::Add:
      break;
    case Operation::Subtract:
      return Sign::Minus;
    case Operation::Multiply:
      return Sign::Times;
    case Operation::Divide:
      return Sign::Divide;
  }
  return Sign::Plus;
}

// Listed values are sorted and deduplicated, and range and multipleOf are ignored. Otherwise low
// is rounded up to the step. Low 23, step 10: (23 % 10 + 10) % 10 is 3, so first becomes 30. Low
// −7: (−7 + 10) % 10 is 3, so first becomes 0. The double modulo handles C++'s negative
// remainders.
std::vector<std::int64_t> ValuesOf(const NumberChoice& choice) {
  if (!choice.only.empty()) {
    std::vector<std::int64_t> values = choice.only;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
  }
  std::vector<std::int64_t> values;
  const std::int64_t step = std::max<std::int64_t>(1, choice.multipleOf);
  std::int64_t first = choice.range.low;
  if (first % step != 0) first += step - ((first % step) + step) % step;
  for (std::int64_t value = first; value <= choice.range.high; value += step) {
    if (!LeftOut(choice, value)) values.push_back(value);
  }
  return values;
}

// Listed values are matched as written. Otherwise the range's own multipleOf is checked by Holds,
// alongside the choice's.
bool Allows(const NumberChoice& choice, std::int64_t value) {
  if (!choice.only.empty()) {
    return std::find(choice.only.begin(), choice.only.end(), value) != choice.only.end();
  }
  const std::int64_t step = std::max<std::int64_t>(1, choice.multipleOf);
  return choice.range.Holds(value) && value % step == 0 && !LeftOut(choice, value);
}

bool PairingAllows(SignPairing pairing, Operation first, Operation second) {
  switch (pairing) {
    case SignPairing::Any:
      return true;
    case SignPairing::Same:
      return first == second;
    case SignPairing::Different:
      return first != second;
  }
  return true;
}

// 2 + 3 × 4 is true (× after +); 2 × 3 + 4 is false.
bool BindsTighter(Operation later, Operation earlier) {
  return IsProduct(later) && !IsProduct(earlier);
}

// A second place of 0 is refused because the sign before it, signs[second − 1], would not exist.
// With 25 × 7 × 4 and the pair at places 0 and 2, the sign before 4 multiplies: 25 × 4 is 100, a
// multiple of 10. With 38 + 45 + 55 and places 1 and 2: 45 + 55 is 100.
bool KeepsRoundPair(const ExerciseKind& kind, const Exercise& exercise) {
  if (!kind.roundPair) return true;
  const RoundPair& pair = *kind.roundPair;
  const std::size_t count = static_cast<std::size_t>(exercise.numberCount);
  if (pair.first >= count || pair.second >= count || pair.second == 0) return false;
  const std::int64_t first = exercise.numbers[pair.first];
  const std::int64_t second = exercise.numbers[pair.second];
  const bool multiplied = pair.added ? !*pair.added : IsProduct(exercise.signs[pair.second - 1]);
  const std::int64_t together = multiplied ? first * second : first + second;
  return pair.multipleOf > 0 && together % pair.multipleOf == 0;
}

bool IsTrivial(const Exercise& exercise) {
  // An exact kind refuses its trivial steps outright (see WorkExact).
  if (!exercise.exact.empty()) return false;
  const auto& n = exercise.numbers;
  const auto& signs = exercise.signs;
  // Any zero number alone makes the exercise trivial.
  for (int i = 0; i < exercise.numberCount; ++i) {
    if (n[static_cast<std::size_t>(i)] == 0) return true;
  }
  if (exercise.numberCount == 2) return TrivialStep(signs[0], n[0], n[1]);
  if (exercise.numberCount == 4) {
    bool trivial = false;
    // The callback never refuses a step, so every step of the four is inspected.
    WorkFour(exercise, [&trivial](Operation sign, std::int64_t left, std::int64_t right, bool) {
      trivial = trivial || TrivialStep(sign, left, right);
      return std::optional<std::int64_t>(Apply(sign, left, right));
    });
    return trivial;
  }
  // The later step is judged on the intermediate value: in 6 + 3 × 1, the step 3 × 1 is worked
  // first and is trivial.
  if (WorksSecondStepFirst(exercise.brackets, signs[0], signs[1])) {
    return TrivialStep(signs[1], n[1], n[2]) ||
           TrivialStep(signs[0], n[0], Apply(signs[1], n[1], n[2]));
  }
  return TrivialStep(signs[0], n[0], n[1]) ||
         TrivialStep(signs[1], Apply(signs[0], n[0], n[1]), n[2]) || Undoes(exercise);
}

// Brackets decide outright. Without them precedence does: 8 − 2 × 3 works 2 × 3 first, and 8 × 2 −
// 3 does not.
bool WorksSecondStepFirst(Grouping brackets, Operation first, Operation second) {
  if (brackets != Grouping::None) return brackets == Grouping::Last;
  return BindsTighter(second, first);
}

// Bit `column` is set when that column carries into the next, and the carry joins the next
// column's sum. For 58 + 67: 8 + 7 is 15 (bit 0), then 5 + 6 + 1 is 12 (bit 1), giving 0b11. The
// numbers must be non-negative.
std::uint32_t CarryColumns(std::int64_t left, std::int64_t right) {
  std::uint32_t columns = 0;
  int carry = 0;
  for (int column = 0; left > 0 || right > 0; ++column) {
    carry = static_cast<int>(left % 10 + right % 10) + carry >= 10 ? 1 : 0;
    if (carry != 0) columns |= 1u << column;
    left /= 10;
    right /= 10;
  }
  return columns;
}

// 503 − 78: 3 < 8 borrows (bit 0), then 0 − 1 < 7 borrows (bit 1), then 5 − 1 does not, giving
// 0b011. WorkStep checks minuend ≥ subtrahend before calling this.
std::uint32_t BorrowColumns(std::int64_t minuend, std::int64_t subtrahend) {
  std::uint32_t columns = 0;
  int borrow = 0;
  for (int column = 0; minuend > 0 || subtrahend > 0; ++column) {
    borrow = minuend % 10 - borrow < subtrahend % 10 ? 1 : 0;
    if (borrow != 0) columns |= 1u << column;
    minuend /= 10;
    subtrahend /= 10;
  }
  return columns;
}

// Addition counts digits of the longer number, subtraction those of the minuend. noTrivialFactors
// refuses a 0 factor as well as 1 (left <= 1). Only the last division may follow the kind's
// remainder rule; earlier ones must divide exactly. The quotient range applies to every division.
std::optional<StepValue> WorkStep(const ExerciseKind& kind, Operation sign, std::int64_t left,
                                  std::int64_t right, bool last) {
  switch (sign) {
    case Operation::Add:
      if (Constrains(kind.carry) && !KeepsRegrouping(kind.carry, CarryColumns(left, right),
                                                     DigitCount(std::max(left, right)))) {
        return std::nullopt;
      }
      return StepValue{left + right, 0};
    case Operation::Subtract:
      if (right > left || (kind.noSelfCancelling && left == right)) return std::nullopt;
      if (Constrains(kind.borrow) &&
          !KeepsRegrouping(kind.borrow, BorrowColumns(left, right), DigitCount(left))) {
        return std::nullopt;
      }
      return StepValue{left - right, 0};
    case Operation::Multiply:
      if (kind.noTrivialFactors && (left <= 1 || right <= 1)) return std::nullopt;
      return StepValue{left * right, 0};
    case Operation::Divide: {
      if (right == 0 || (kind.noTrivialFactors && right == 1)) return std::nullopt;
      if (kind.noSelfCancelling && left == right) return std::nullopt;
      const StepValue step{left / right, left % right};
      const RemainderRule rule = last ? kind.remainder : RemainderRule::None;
      if (rule == RemainderRule::None && step.remainder != 0) return std::nullopt;
      if (rule == RemainderRule::Must && step.remainder == 0) return std::nullopt;
      if (kind.quotient && !kind.quotient->Holds(step.value)) return std::nullopt;
      return step;
    }
  }
  return std::nullopt;
}

std::optional<Worked> Work(const ExerciseKind& kind, const Exercise& exercise) {
  if (kind.exact) return WorkExact(kind, exercise);
  const auto& n = exercise.numbers;
  const auto& signs = exercise.signs;
  std::optional<StepValue> last;
  if (exercise.numberCount == 2) {
    // One step, and it is the last, so the remainder rule applies.
    last = WorkStep(kind, signs[0], n[0], n[1], true);
  } else if (exercise.numberCount == 4) {
    // The round pair and same-number rules are checked before any working. The intermediate range
    // is checked on every step except the final one. Only the value comes back, so the remainder
    // is reported as 0.
    if (!KeepsRoundPair(kind, exercise) || !KeepsSameNumbers(kind, exercise)) return std::nullopt;
    const std::optional<std::int64_t> value = WorkFour(
        exercise,
        [&kind](Operation sign, std::int64_t left, std::int64_t right,
                bool final) -> std::optional<std::int64_t> {
          const std::optional<StepValue> step = WorkStep(kind, sign, left, right, final);
          if (!step || (!final && kind.intermediate && !kind.intermediate->Holds(step->value))) {
            return std::nullopt;
          }
          return step->value;
        });
    if (value) last = StepValue{*value, 0};
  } else {
    // Pairing and round pair are checked first. The intermediate range applies to whichever step
    // is worked first.
    if (!PairingAllows(kind.signPairing, signs[0], signs[1]) || !KeepsRoundPair(kind, exercise)) {
      return std::nullopt;
    }
    const bool rightFirst = WorksSecondStepFirst(exercise.brackets, signs[0], signs[1]);
    const std::optional<StepValue> first = rightFirst ? WorkStep(kind, signs[1], n[1], n[2], false)
                                                      : WorkStep(kind, signs[0], n[0], n[1], false);
    if (!first || (kind.intermediate && !kind.intermediate->Holds(first->value))) {
      return std::nullopt;
    }
    last = rightFirst ? WorkStep(kind, signs[0], n[0], first->value, true)
                      : WorkStep(kind, signs[1], first->value, n[2], true);
  }
  // The result range is checked for every count, on the final value.
  if (!last || (kind.result && !kind.result->Holds(last->value))) return std::nullopt;
  return Worked{last->value, last->remainder};
}

bool Belongs(const ExerciseKind& kind, const Exercise& exercise) {
  if (kind.exact) return BelongsExact(kind, exercise);
  const auto count = static_cast<std::size_t>(exercise.numberCount);
  // Shape must match first: number count equal to the kind's numbers and to one more than its
  // steps, plus the same brackets and nested brackets.
  if (count != kind.numbers.size() || count != kind.steps.size() + 1) return false;
  if (exercise.brackets != kind.brackets || exercise.nested != kind.nested) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!Allows(kind.numbers[i], exercise.numbers[i])) return false;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const auto& allowed = kind.steps[i];
    if (std::find(allowed.begin(), allowed.end(), exercise.signs[i]) == allowed.end()) return false;
  }
  // Only after every number and sign fits its choice is the exercise worked, so Work's rules are
  // the final test.
  return Work(kind, exercise).has_value();
}

}  // namespace tandrel::kinds
