#include "generation/Evaluation.h"

#include <limits>
#include <utility>

#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

using Value = std::optional<std::int64_t>;

// One step `left sign right`. A division that leaves a remainder keeps quotient and
// remainder in `shown`; its value is the rounded quotient.
Value ApplyStep(Sign sign, std::int64_t left, std::int64_t right,
                std::optional<ExerciseValue>& shown) {
  switch (sign) {
    case Sign::Plus:
      return CheckedAdd(left, right);
    case Sign::Minus:
      if (right == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
      return CheckedAdd(left, -right);
    case Sign::Times:
      return CheckedMultiply(left, right);
    case Sign::Divide: {
      if (right == 0) return -1;
      const std::int64_t remainder = left % right;
      if (remainder != 0) {
        shown = ExerciseValue::WithRemainder(FloorQuotient(left, right), remainder);
      }
      return RoundedQuotient(left, right);
    }
    case Sign::None:
    case Sign::Ratio:
      break;
  }
  return left;  // no sign of ours: the value stays
}

Sign SignOf(const Problem& problem, int field) { return SignOfText(problem[field]); }

// x × y ＋ z, held in computation order, is shown as z ＋ x × y.
void RestoreDisplayOrder(Problem& problem) {
  std::swap(problem[kFirstSign], problem[kSecondSign]);
  std::string x = std::move(problem[kFirstNumber]);
  std::string y = std::move(problem[kSecondNumber]);
  problem[kFirstNumber] = std::move(problem[kThirdNumber]);
  problem[kSecondNumber] = std::move(x);
  problem[kThirdNumber] = std::move(y);
  problem[kReorderMarker] = "";
}

bool IsHeldInComputationOrder(const Problem& problem) {
  return problem[kReorderMarker] == kOverflowMarker;
}

}  // namespace

std::int64_t FieldNumber(const Problem& problem, int field) {
  return ReadWholeNumber(problem[field]);
}

std::int64_t StepValue(Sign sign, std::int64_t x, std::int64_t y) {
  if (sign == Sign::Divide) return y == 0 ? 0 : RoundedQuotient(x, y);
  std::optional<ExerciseValue> unused;
  return ApplyStep(sign, x, y, unused).value_or(std::numeric_limits<std::int64_t>::max());
}

std::int64_t FirstStepValue(const Problem& problem) {
  return StepValue(SignOf(problem, kFirstSign), FieldNumber(problem, kFirstNumber),
                   FieldNumber(problem, kSecondNumber));
}

ExerciseValue EvaluateExercise(Problem& problem, int operandCount) {
  const std::int64_t x = FieldNumber(problem, kFirstNumber);
  const std::int64_t y = FieldNumber(problem, kSecondNumber);
  std::optional<ExerciseValue> shown;
  const Sign firstSign = SignOf(problem, kFirstSign);
  Value running = firstSign != Sign::None ? ApplyStep(firstSign, x, y, shown) : Value{0};
  const bool threeNumbers = operandCount == 3;
  if (threeNumbers && running && *running >= 0) {
    const std::int64_t z = FieldNumber(problem, kThirdNumber);
    const Sign sign = SignOf(problem, kSecondSign);
    // Held as x × y − z but shown as z − x × y: the subtraction runs the other way.
    if (sign == Sign::Minus && IsHeldInComputationOrder(problem)) {
      running = ApplyStep(sign, z, *running, shown);
    } else {
      running = ApplyStep(sign, *running, z, shown);
    }
  }
  if (threeNumbers && IsHeldInComputationOrder(problem)) RestoreDisplayOrder(problem);
  if (!running || *running < 0) return ExerciseValue::OutOfRange();
  return shown.value_or(ExerciseValue::Whole(*running));
}

}  // namespace tandrel
