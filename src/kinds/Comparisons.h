#pragma once

#include <cstdint>

#include "generation/Exercise.h"
#include "generation/RandomSource.h"
#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// The relation of two values: Greater when the left is the larger.
Relation RelationOf(std::int64_t left, std::int64_t right);

// A right-hand side for a left-hand side `written` worth `value`: the relation drawn first,
// each of the three alike, then a right-hand side within `rule.within` of the value that holds
// it; a relation no right-hand side holds gives way to another. A number stays within
// `numbers` (the kind's results, where it has a range), so that it is one the unit knows; an
// expression never repeats the left-hand side as written. Nothing when no right-hand side fits.
std::optional<Comparison> DrawComparison(const Comparing& rule, const Exercise& written,
                                         std::int64_t value,
                                         const std::optional<ValueRange>& numbers,
                                         RandomSource& random);

}  // namespace tandrel::kinds
