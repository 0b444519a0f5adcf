#pragma once

#include <cstdint>

#include "generation/ProblemTable.h"
#include "generation/RandomSource.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// A digit count from 1 to `maxDigits`, each equally likely, then a factor from 1 to
// 10^count − 1: short factors are much likelier than in one draw over the whole range.
// Two draws.
std::int64_t RandomLengthFactor(int maxDigits, RandomSource& random);

// A factor of exactly `digits` digits (1 to 9 for one digit). One draw.
std::int64_t FixedLengthFactor(int digits, RandomSource& random);

// Fills the factors of an exercise step whose sign is "×": fields 0 and 2 at Step::FirstTwo,
// field 4 at Step::Third.
void MultiplicationStep(Problem& problem, Step step, const WorksheetSettings& settings,
                        RandomSource& random);

}  // namespace tandrel
