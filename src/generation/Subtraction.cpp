#include "generation/Subtraction.h"

#include <algorithm>

#include "generation/DigitRuns.h"
#include "generation/Evaluation.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

std::int64_t PickAmong(const DigitRuns& candidates, RandomSource& random) {
  const std::int64_t count = candidates.Count();
  if (count == 0) return 0;
  return candidates.At(static_cast<std::int64_t>(random.Below(count)));
}

// Units digits from 1 to u (multiples of ten when u is 0): nothing to borrow.
std::int64_t DrawWithoutBorrow(std::int64_t top, std::int64_t low, RandomSource& random) {
  const auto units = static_cast<int>(top % 10);
  return PickAmong(DigitRuns(top / 10, units == 0 ? 0 : 1, units, low, top), random);
}

// Units digits above u, below the tens of top; when u is 9 no borrow is possible and every
// units digit is allowed.
std::int64_t DrawWithBorrow(std::int64_t top, std::int64_t low, RandomSource& random) {
  const auto units = static_cast<int>(top % 10);
  return PickAmong(DigitRuns(top / 10 - 1, (units + 1) % 10, 9, low, top), random);
}

std::int64_t Minuend(const WorksheetSettings& settings, RandomSource& random) {
  const std::int64_t limit = settings.subLimit;
  const std::int64_t low = settings.lowestOperand;
  const bool borrowAboveTen = settings.borrowMode == BorrowMode::Borrow && limit > 10;
  if (settings.operandCount == 2) {
    const std::int64_t minuend = random.Scaled(limit - low, low);
    // A borrow needs a minuend of two digits: the first draw is discarded.
    if (borrowAboveTen) return random.Scaled(limit - 10 + 1, 10);
    return minuend;
  }
  if (borrowAboveTen) return random.Scaled(limit - 10 + 1, 10);
  // The upper half of the limit leaves room for two subtrahends. With a limit of 1 the
  // formula gives −1; the minuend is kept at 1 so that the exercise stays computable.
  const std::int64_t half = limit / 2;
  return std::max<std::int64_t>(random.Scaled(half - low, half), 1);
}

std::int64_t ThirdNumber(const Problem& problem, const WorksheetSettings& settings,
                         RandomSource& random) {
  const std::int64_t left = FirstStepValue(problem);
  const std::int64_t low = settings.lowestOperand;
  const std::string& firstSign = problem[kFirstSign];
  if (firstSign == kMinus && settings.borrowMode == BorrowMode::Borrow) {
    // After a difference below ten no borrow is possible.
    const BorrowMode mode = left < 10 ? BorrowMode::NoBorrow : BorrowMode::Borrow;
    return DrawSubtrahend(mode, left, low, random);
  }
  if ((firstSign == kTimes || firstSign == kDivide) && problem[kReorderMarker] == kOverflowMarker) {
    // Shown as n − x × y: n is a minuend drawn on top of the product.
    return DrawSubtrahend(BorrowMode::RandomBorrow, left + settings.subLimit, left, random);
  }
  return DrawSubtrahend(settings.borrowMode, left, low, random);
}

}  // namespace

std::int64_t DrawSubtrahend(BorrowMode mode, std::int64_t top, std::int64_t low,
                            RandomSource& random) {
  std::int64_t subtrahend = 0;
  switch (mode) {
    case BorrowMode::NoBorrow:
      if (top >= 0) subtrahend = DrawWithoutBorrow(top, low, random);
      break;
    case BorrowMode::Borrow:
      if (top >= 0) subtrahend = DrawWithBorrow(top, low, random);
      break;
    case BorrowMode::RandomBorrow:
      subtrahend = random.Scaled(top - low, low);
      break;
  }
  return subtrahend > top || subtrahend < 0 ? 0 : subtrahend;
}

void SubtractionStep(Problem& problem, Step step, const WorksheetSettings& settings,
                     RandomSource& random) {
  if (step == Step::Third) {
    problem[kThirdNumber] = Digits(ThirdNumber(problem, settings, random));
    return;
  }
  const std::int64_t minuend = Minuend(settings, random);
  problem[kFirstNumber] = Digits(minuend);
  problem[kSecondNumber] =
      Digits(DrawSubtrahend(settings.borrowMode, minuend, settings.lowestOperand, random));
}

}  // namespace tandrel
