#include "generation/Addition.h"

#include "generation/DigitRuns.h"
#include "generation/Evaluation.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

// Addends whose units digit does not carry: 1 to 9 − u. Without one (u is 9) the fallback
// formula gives 0 in every call made here.
std::int64_t DrawWithoutCarry(std::int64_t base, std::int64_t cap, RandomSource& random) {
  const auto units = static_cast<int>(base % 10);
  const DigitRuns candidates(cap / 10 - base / 10, 1, 9 - units, 0, cap - base);
  const std::int64_t count = candidates.Count();
  if (count > 0) return candidates.At(static_cast<std::int64_t>(random.Below(count)));
  return random.Scaled(10 - base, 0);
}

// Addends whose units digit carries; when base ends in 0 nothing can carry and any units
// digit from 1 to 9 is allowed.
std::int64_t DrawWithCarry(std::int64_t base, std::int64_t cap, RandomSource& random) {
  const auto units = static_cast<int>(base % 10);
  const DigitRuns candidates(cap / 10 - base / 10 - 1, units == 0 ? 1 : 10 - units, 9, 0,
                             cap - base);
  const std::int64_t count = candidates.Count();
  if (count > 0) return candidates.At(static_cast<std::int64_t>(random.Below(count)));
  return random.Scaled(cap - base, 0);
}

bool IsMultiplicationOrDivision(const std::string& sign) {
  return sign == kTimes || sign == kDivide;
}

std::int64_t FirstNumber(const WorksheetSettings& settings, RandomSource& random) {
  if (settings.carryMode == CarryMode::OneDigit) {
    return DrawAddend(CarryMode::OneDigit, 0, 9, 1, random);
  }
  const std::int64_t low = settings.lowestOperand;
  // With three numbers the first stays below half the limit to leave room for two addends.
  const std::int64_t top = settings.operandCount == 2 ? settings.addLimit : settings.addLimit / 2;
  return random.Scaled(top - low, low);
}

std::int64_t ThirdNumber(const Problem& problem, const WorksheetSettings& settings,
                         RandomSource& random) {
  const CarryMode mode = settings.carryMode;
  const std::int64_t left = FirstStepValue(problem);
  const std::int64_t limit = settings.addLimit;
  const std::int64_t low = settings.lowestOperand;
  if (mode == CarryMode::OneDigit) return DrawAddend(mode, 0, 9, 1, random);
  if (problem[kFirstSign] == kPlus && mode == CarryMode::Carry) {
    const std::int64_t addend = DrawAddend(mode, left, limit, low, random);
    if (addend != 0) return addend;
    return DrawAddend(CarryMode::RandomCarry, left, limit, low, random);
  }
  if (IsMultiplicationOrDivision(problem[kFirstSign])) {
    // After a product or quotient the addend is bounded by the limit, not the sum.
    const std::int64_t addend = DrawAddend(mode, left, left + limit, left, random);
    if (addend != 0) return addend;
    return DrawAddend(CarryMode::RandomCarry, 1, limit, low, random);
  }
  if (left >= limit) return 0;
  return DrawAddend(mode, left, limit, low, random);
}

}  // namespace

std::int64_t DrawAddend(CarryMode mode, std::int64_t base, std::int64_t cap, std::int64_t low,
                        RandomSource& random) {
  std::int64_t addend = 0;
  switch (mode) {
    case CarryMode::NoCarry:
      addend = DrawWithoutCarry(base, cap, random);
      break;
    case CarryMode::Carry:
      addend = DrawWithCarry(base, cap, random);
      break;
    case CarryMode::RandomCarry:
      addend = random.Scaled(cap - base, low);
      break;
    case CarryMode::OneDigit:
      addend = random.Scaled(9, 1);
      break;
  }
  return addend < 0 ? 0 : addend;
}

void AdditionStep(Problem& problem, Step step, const WorksheetSettings& settings,
                  RandomSource& random) {
  if (step == Step::Third) {
    problem[kThirdNumber] = Digits(ThirdNumber(problem, settings, random));
    return;
  }
  const std::int64_t first = FirstNumber(settings, random);
  problem[kFirstNumber] = Digits(first);
  std::int64_t second = 0;
  if (settings.carryMode == CarryMode::OneDigit) {
    second = DrawAddend(CarryMode::OneDigit, 0, 9, 1, random);
  } else if (first < settings.addLimit) {
    second =
        DrawAddend(settings.carryMode, first, settings.addLimit, settings.lowestOperand, random);
  }
  problem[kSecondNumber] = Digits(second);
}

}  // namespace tandrel
