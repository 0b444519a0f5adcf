#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// The rules of an exact kind (decimals, fractions, percentages, ratios) applied to one exercise,
// shared by counting and drawing like the whole-number rules of ExerciseRules.h.

// Exact kinds whose candidates multiply beyond this are not enumerated: each is worked exactly,
// which costs more than a whole-number step.
inline constexpr std::uint64_t kExactEnumerationLimit = std::uint64_t{1} << 17;

// The values a number may take, in a fixed order.
std::vector<ExactNumber> ExactValuesOf(const ExactChoice& choice);
bool AllowsExact(const ExactChoice& choice, const ExactNumber& number);

// The printed sign of an exact kind's step.
Sign ExactSignOf(const ExactRules& rules, Operation operation);

// The exercise worked exactly under the kind's rules, its answer written as the kind asks;
// nothing when a rule is broken. The numbers' choices are not checked.
std::optional<Worked> WorkExact(const ExerciseKind& kind, const Exercise& exercise);

// WorkExact, every number one of its choices and every sign one of its step's.
bool BelongsExact(const ExerciseKind& kind, const Exercise& exercise);

}  // namespace tandrel::kinds
