#include "generation/Division.h"

#include <algorithm>

#include "generation/Evaluation.h"
#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

// The divisor pick is deliberately not uniform: a first position of 0 is drawn again.
std::uint64_t PickPosition(std::uint64_t count, RandomSource& random) {
  std::uint64_t position = random.Below(count);
  if (position == 0) position = random.Below(count);
  return position;
}

std::vector<std::uint64_t> DivisorsWithin(const std::vector<PrimePower>& factors,
                                          std::int64_t first, std::int64_t last) {
  std::vector<std::uint64_t> divisors = DivisorsOf(factors);
  const auto begin =
      std::lower_bound(divisors.begin(), divisors.end(), static_cast<std::uint64_t>(first));
  const auto end = std::upper_bound(begin, divisors.end(), static_cast<std::uint64_t>(last));
  return {begin, end};
}

// The candidates of [first, last] that do not divide n are counted, not listed: the range
// holds up to a billion numbers after a large dividend.
std::int64_t DrawNonDivisor(const std::vector<std::uint64_t>& divisors, std::int64_t first,
                            std::int64_t last, RandomSource& random) {
  const auto count = static_cast<std::uint64_t>(last - first + 1) - divisors.size();
  if (count == 0) return 1;
  auto value = first + static_cast<std::int64_t>(PickPosition(count, random));
  for (std::uint64_t divisor : divisors) {  // skip the divisors at or below the pick
    if (static_cast<std::int64_t>(divisor) > value) break;
    ++value;
  }
  return value;
}

}  // namespace

std::int64_t DrawDivisor(DivisionMode mode, std::int64_t n, const std::vector<PrimePower>& factors,
                         std::int64_t lo, std::int64_t hi, RandomSource& random) {
  if (mode == DivisionMode::Either) {
    const DivisionMode drawn = random.Below(2) == 0 ? DivisionMode::Exact : DivisionMode::Remainder;
    return DrawDivisor(drawn, n, factors, lo, hi, random);
  }
  if (mode != DivisionMode::Exact && mode != DivisionMode::Remainder) return 1;
  const std::int64_t first = std::max<std::int64_t>(2, lo);
  const std::int64_t last = std::min(n, hi);
  if (first > last) return 1;
  const std::vector<std::uint64_t> divisors = DivisorsWithin(factors, first, last);
  if (mode == DivisionMode::Remainder) return DrawNonDivisor(divisors, first, last, random);
  if (divisors.empty()) return 1;
  return static_cast<std::int64_t>(divisors[PickPosition(divisors.size(), random)]);
}

std::int64_t DrawDivisor(DivisionMode mode, std::int64_t n, std::int64_t lo, std::int64_t hi,
                         RandomSource& random) {
  const std::vector<PrimePower> factors =
      n >= 2 ? Factorise(static_cast<std::uint64_t>(n)) : std::vector<PrimePower>{};
  return DrawDivisor(mode, n, factors, lo, hi, random);
}

DivisorBounds DivisorBoundsFor(const WorksheetSettings& settings, std::int64_t dividend) {
  if (settings.div.random) return {1, dividend};
  return {PowerOfTen(settings.div.second - 1), PowerOfTen(settings.div.second) - 1};
}

void DivisionStep(Problem& problem, Step step, const WorksheetSettings& settings,
                  const DividendList& dividends, RandomSource& random) {
  if (step == Step::Third) {
    const std::int64_t left = FirstStepValue(problem);
    const DivisorBounds bounds = DivisorBoundsFor(settings, left);
    std::vector<PrimePower> factors;
    if (problem[kFirstSign] == kTimes) {
      // A product's factorisation comes from its two factors, far cheaper than factorising
      // a number of up to eighteen digits.
      factors = MergeFactorisations(
          Factorise(static_cast<std::uint64_t>(FieldNumber(problem, kFirstNumber))),
          Factorise(static_cast<std::uint64_t>(FieldNumber(problem, kSecondNumber))));
    } else if (left >= 2) {
      factors = Factorise(static_cast<std::uint64_t>(left));
    }
    problem[kThirdNumber] =
        Digits(DrawDivisor(settings.divMode, left, factors, bounds.lo, bounds.hi, random));
    return;
  }
  if (dividends.IsEmpty()) return;
  std::int64_t dividend = 0;
  std::int64_t divisor = 1;
  while (divisor == 1) {  // a dividend without a suitable divisor is drawn again
    dividend = dividends.Draw(random);
    DivisionMode mode = DivisionMode::Exact;  // a first division of three numbers comes out even
    if (settings.operandCount != 3) {
      mode = settings.divMode;
      if (mode == DivisionMode::Either) {
        mode = random.Below(2) == 0 ? DivisionMode::Exact : DivisionMode::Remainder;
      }
    }
    const DivisorBounds bounds = DivisorBoundsFor(settings, dividend);
    divisor = DrawDivisor(mode, dividend, bounds.lo, bounds.hi, random);
  }
  problem[kFirstNumber] = Digits(dividend);
  problem[kSecondNumber] = Digits(divisor);
}

}  // namespace tandrel
