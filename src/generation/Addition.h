#pragma once

#include <cstdint>

#include "generation/ProblemTable.h"
#include "generation/RandomSource.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// A number to add to `base` (never negative) so that the sum stays within `cap`, under the
// carry rule of `mode`; `low` is the lowest value of the random mode. Modes NoCarry to
// OneDigit take exactly one draw. Never negative.
std::int64_t DrawAddend(CarryMode mode, std::int64_t base, std::int64_t cap, std::int64_t low,
                        RandomSource& random);

// Fills the numbers of an exercise step whose sign is "＋": fields 0 and 2 at Step::FirstTwo,
// field 4 at Step::Third.
void AdditionStep(Problem& problem, Step step, const WorksheetSettings& settings,
                  RandomSource& random);

}  // namespace tandrel
