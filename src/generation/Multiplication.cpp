/*
 * Draws the factors of a multiplication step, either of a fixed digit count or of a random length
 * per the settings, and stores them as digit text in the problem's number fields.
 */
#include "generation/Multiplication.h"

#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

std::int64_t RandomLengthFactor(int maxDigits, RandomSource& random) {
  const auto digits = static_cast<int>(random.Scaled(maxDigits, 1));
  return random.Scaled(PowerOfTen(digits) - 1, 1);
}

std::int64_t FixedLengthFactor(int digits, RandomSource& random) {
  const std::int64_t lowest = PowerOfTen(digits - 1);
  return random.Scaled(PowerOfTen(digits) - lowest, lowest);
}

void MultiplicationStep(Problem& problem, Step step, const WorksheetSettings& settings,
                        RandomSource& random) {
  const auto factor = [&](int fixedDigits) {
    return settings.mul.random ? RandomLengthFactor(settings.mul.randomDigits, random)
                               : FixedLengthFactor(fixedDigits, random);
  };
  // The third factor takes the second factor's fixed digit count.
  if (step == Step::Third) {
    problem[kThirdNumber] = Digits(factor(settings.mul.second));
    return;
  }
  problem[kFirstNumber] = Digits(factor(settings.mul.first));
  problem[kSecondNumber] = Digits(factor(settings.mul.second));
}

}  // namespace tandrel
