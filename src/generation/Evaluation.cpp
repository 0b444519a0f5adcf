#include "generation/Evaluation.h"

#include <limits>
#include <string_view>
#include <utility>

#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

using Value = std::optional<std::int64_t>;

// One step `left sign right`. A division that leaves a remainder writes quotient and
// remainder into `result`; its value is the rounded quotient.
Value ApplyStep(std::string_view sign, std::int64_t left, std::int64_t right, std::string& result) {
  if (sign == kPlus) return CheckedAdd(left, right);
  if (sign == kMinus) {
    if (right == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    return CheckedAdd(left, -right);
  }
  if (sign == kTimes) return CheckedMultiply(left, right);
  if (sign == kDivide) {
    if (right == 0) return -1;
    const std::int64_t remainder = left % right;
    if (remainder != 0) {
      result = Digits(FloorQuotient(left, right)) + kRemainderSeparator + Digits(remainder);
    }
    return RoundedQuotient(left, right);
  }
  return left;  // no sign of ours: the value stays
}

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

std::int64_t FirstStepValue(const Problem& problem) {
  const std::int64_t x = FieldNumber(problem, kFirstNumber);
  const std::int64_t y = FieldNumber(problem, kSecondNumber);
  const std::string& sign = problem[kFirstSign];
  if (sign == kDivide) return y == 0 ? 0 : RoundedQuotient(x, y);
  std::string unused;
  return ApplyStep(sign, x, y, unused).value_or(std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> EvaluateExercise(Problem& problem, int operandCount) {
  const std::int64_t x = FieldNumber(problem, kFirstNumber);
  const std::int64_t y = FieldNumber(problem, kSecondNumber);
  const std::string& firstSign = problem[kFirstSign];
  const bool knownSign =
      firstSign == kPlus || firstSign == kMinus || firstSign == kTimes || firstSign == kDivide;
  Value running = knownSign ? ApplyStep(firstSign, x, y, problem[kResult]) : Value{0};
  const bool threeNumbers = operandCount == 3;
  if (threeNumbers && running && *running >= 0) {
    const std::int64_t z = FieldNumber(problem, kThirdNumber);
    const std::string& sign = problem[kSecondSign];
    // Held as x × y − z but shown as z − x × y: the subtraction runs the other way.
    if (sign == kMinus && IsHeldInComputationOrder(problem)) {
      running = ApplyStep(sign, z, *running, problem[kResult]);
    } else {
      running = ApplyStep(sign, *running, z, problem[kResult]);
    }
  }
  if (threeNumbers && IsHeldInComputationOrder(problem)) RestoreDisplayOrder(problem);
  std::string& result = problem[kResult];
  if (running && *running >= 0 && (result.empty() || result == kBlankMarker)) {
    result = Digits(*running);
  }
  return running;
}

}  // namespace tandrel
