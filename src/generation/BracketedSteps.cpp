/*
 * Works a whole-number exercise with brackets one step at a time. WorkStepByStep repeatedly picks
 * the innermost open brackets and works their first × or ÷, else their first sign, under a
 * caller's StepRule. It folds the two values into one and records the expression after each step.
 * WorkWhole supplies the rule for non-negative whole numbers and keeps a last uneven division's
 * remainder. EvaluateBracketed takes the final value from the last step, while BracketedStepTexts
 * prints every step but the last and then the exercise's stored value.
 */
#include "generation/BracketedSteps.h"

#include <algorithm>

#include "generation/IntegerMath.h"

namespace tandrel {

namespace {

bool IsOpen(const Brackets& brackets) { return brackets.last > brackets.first; }

bool Inside(const Brackets& inner, const Brackets& outer) {
  return inner.first >= outer.first && inner.last <= outer.last;
}

bool IsProduct(Sign sign) { return sign == Sign::Times || sign == Sign::Divide; }

// The values the next step is taken among: those of the innermost open brackets, or all.
Brackets NextRegion(const OpenExpression& expression) {
  // A candidate is innermost when no other bracket lies within it; an identical copy does not
  // count as inside, and the first such candidate in vector order wins.
  for (const Brackets& candidate : expression.brackets) {
    const bool innermost = std::none_of(expression.brackets.begin(), expression.brackets.end(),
                                        [&candidate](const Brackets& other) {
                                          return &other != &candidate && Inside(other, candidate) &&
                                                 !(other == candidate);
                                        });
    if (innermost) return candidate;
  }
  // With no brackets open, the region is every value.
  return {0, static_cast<int>(expression.values.size()) - 1, BracketShape::Round};
}

// The sign worked next within the region: its first × or ÷, else its first sign.
std::size_t NextSign(const OpenExpression& expression, const Brackets& region) {
  const auto first = static_cast<std::size_t>(region.first);
  const auto last = static_cast<std::size_t>(region.last);
  // The signs between values `first` and `last` have indexes `first` to `last`-1.
  for (std::size_t sign = first; sign < last; ++sign) {
    if (IsProduct(expression.signs[sign])) return sign;
  }
  return first;
}

// Values after `sign` move one to the left; brackets left around one value are done.
void Close(OpenExpression& expression, std::size_t sign, std::int64_t value) {
  // Example: values [120,60,5], signs [－,÷], brackets over values 0 to 1: sign 0 gives 60, the
  // values become [60,5], the bracket's last drops from 1 to 0, and the bracket, now around one
  // value, is erased.
  expression.values[sign] = value;
  expression.values.erase(expression.values.begin() + static_cast<std::ptrdiff_t>(sign) + 1);
  expression.signs.erase(expression.signs.begin() + static_cast<std::ptrdiff_t>(sign));
  const int joined = static_cast<int>(sign);
  for (Brackets& brackets : expression.brackets) {
    // Only indexes past the joined pair shift, so a bracket ending at sign+1 now ends at sign.
    if (brackets.first > joined) --brackets.first;
    if (brackets.last > joined) --brackets.last;
  }
  std::erase_if(expression.brackets, [](const Brackets& brackets) { return !IsOpen(brackets); });
}

struct WholeSteps {
  std::optional<std::vector<OpenExpression>> expressions;
  std::int64_t remainder = 0;  // of a last division that does not come out even
};

WholeSteps WorkWhole(const Exercise& exercise) {
  WholeSteps worked;
  std::vector<std::int64_t> numbers;
  for (const ExactNumber& number : exercise.numbers) {
    // A number that is not whole or is negative leaves `expressions` empty, so the exercise counts
    // as out of range.
    if (number.kind != NumberKind::Whole || number.units < 0) return worked;
    numbers.push_back(number.units);
  }
  const StepRule rule = [&worked](Sign sign, std::int64_t left, std::int64_t right,
                                  bool last) -> std::optional<std::int64_t> {
    switch (sign) {
      case Sign::Plus:
        return CheckedAdd(left, right);
      case Sign::Minus:
        if (right > left) return std::nullopt;
        return left - right;
      case Sign::Times:
        return CheckedMultiply(left, right);
      case Sign::Divide:
        // Earlier divisions must come out even, so only the final step can leave a non-zero
        // remainder; each division overwrites `remainder`.
        if (right == 0 || (!last && left % right != 0)) return std::nullopt;
        worked.remainder = left % right;
        return left / right;
      case Sign::None:
      case Sign::Ratio:
        break;
    }
    return std::nullopt;
  };
  worked.expressions = WorkStepByStep(numbers, exercise.signs, exercise.brackets, rule);
  return worked;
}

}  // namespace

std::optional<std::vector<OpenExpression>> WorkStepByStep(const std::vector<std::int64_t>& numbers,
                                                          const std::vector<Sign>& signs,
                                                          const std::vector<Brackets>& brackets,
                                                          const StepRule& rule) {
  // Needs exactly one sign fewer than numbers.
  if (numbers.empty() || signs.size() + 1 != numbers.size()) return std::nullopt;
  OpenExpression expression{numbers, signs, brackets};
  // Brackets around a single value are dropped up front so that NextRegion never picks them.
  std::erase_if(expression.brackets, [](const Brackets& held) { return !IsOpen(held); });
  std::vector<OpenExpression> steps;
  while (expression.values.size() > 1) {
    const std::size_t sign = NextSign(expression, NextRegion(expression));
    const std::optional<std::int64_t> value =
        rule(expression.signs[sign], expression.values[sign], expression.values[sign + 1],
             expression.values.size() == 2);
    if (!value) return std::nullopt;
    Close(expression, sign, *value);
    steps.push_back(expression);
  }
  return steps;
}

std::string OpenExpressionText(const OpenExpression& expression) {
  Exercise shown;
  for (const std::int64_t value : expression.values)
    shown.numbers.push_back(ExactNumber::Whole(value));
  shown.signs = expression.signs;
  shown.brackets = expression.brackets;
  return ExpressionText(shown);
}

ExerciseValue EvaluateBracketed(const Exercise& exercise) {
  const WholeSteps worked = WorkWhole(exercise);
  // A lone number takes no step, so it too counts as out of range.
  if (!worked.expressions || worked.expressions->empty()) return ExerciseValue::OutOfRange();
  const std::int64_t value = worked.expressions->back().values.front();
  if (worked.remainder != 0) return ExerciseValue::WithRemainder(value, worked.remainder);
  return ExerciseValue::Whole(value);
}

std::vector<std::string> BracketedStepTexts(const Exercise& exercise,
                                            std::string_view remainderMark) {
  std::vector<std::string> lines;
  const WholeSteps worked = WorkWhole(exercise);
  if (worked.expressions) {
    // The last expression holds only the result, which the value line below prints instead.
    for (std::size_t step = 0; step + 1 < worked.expressions->size(); ++step) {
      lines.push_back(OpenExpressionText((*worked.expressions)[step]));
    }
  }
  // A refused exercise still gets its value line.
  lines.push_back(ValueText(exercise.value, remainderMark));
  return lines;
}

}  // namespace tandrel
