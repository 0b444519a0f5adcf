#pragma once

#include <cstdint>

#include "generation/ProblemTable.h"
#include "generation/RandomSource.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// A number from 0 to `top` to subtract from `top` under the borrow rule of `mode` (for
// RandomBorrow, `top` is the upper end of the range); `low` is the lowest value allowed.
// No draw when the rule leaves no candidate; the result is then 0.
std::int64_t DrawSubtrahend(BorrowMode mode, std::int64_t top, std::int64_t low,
                            RandomSource& random);

// Fills the numbers of an exercise step whose sign is "－": fields 0 and 2 at Step::FirstTwo,
// field 4 at Step::Third.
void SubtractionStep(Problem& problem, Step step, const WorksheetSettings& settings,
                     RandomSource& random);

}  // namespace tandrel
