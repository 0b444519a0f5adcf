#pragma once

#include <cstdint>
#include <vector>

#include "generation/DividendList.h"
#include "generation/Primes.h"
#include "generation/ProblemTable.h"
#include "generation/RandomSource.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// A divisor of n within lo ≤ j ≤ hi and 2 ≤ j ≤ n: one that divides n (Exact), one that does
// not (Remainder), or either, the kind drawn first (Either). With m candidates the position is
// floor(r × m), drawn once more when it is 0, so the smallest candidate comes with
// probability 1/m² only. 1 when there is no candidate (no draw then).
std::int64_t DrawDivisor(DivisionMode mode, std::int64_t n, std::int64_t lo, std::int64_t hi,
                         RandomSource& random);

// The same for an n whose prime factorisation is known, such as a product of two factors.
std::int64_t DrawDivisor(DivisionMode mode, std::int64_t n, const std::vector<PrimePower>& factors,
                         std::int64_t lo, std::int64_t hi, RandomSource& random);

struct DivisorBounds {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
};

// Random division allows any divisor from 2 up to the dividend; otherwise the divisor has
// exactly `div.second` digits.
DivisorBounds DivisorBoundsFor(const WorksheetSettings& settings, std::int64_t dividend);

// Fills the numbers of an exercise step whose sign is "÷": dividend and divisor at Step::FirstTwo
// (a new dividend until one has a suitable divisor), the divisor of the first step's value at
// Step::Third. `dividends` must not be empty.
void DivisionStep(Problem& problem, Step step, const WorksheetSettings& settings,
                  const DividendList& dividends, RandomSource& random);

}  // namespace tandrel
