#pragma once

#include <cstdint>

#include "generation/Exercise.h"
#include "generation/Outcome.h"

namespace tandrel {

// `units` ÷ 10^places, written with exactly `places` digits after the point (1 to 18).
Result<ExactNumber> MakeDecimal(std::int64_t units, int places);
// numerator ÷ denominator, reduced, the sign on the numerator; a zero denominator is refused.
Result<ExactNumber> MakeFraction(std::int64_t numerator, std::int64_t denominator);

}  // namespace tandrel
