#pragma once

#include <cstdint>
#include <optional>

#include "generation/ProblemTable.h"

namespace tandrel {

// The number in a field of the table; an empty field reads as 0.
std::int64_t FieldNumber(const Problem& problem, int field);

// The value of the first step, fields 0 to 2: x + y, x − y, x × y, or nearest(x ÷ y) (0 for
// y = 0). The generators use it as the left-hand value of the third number.
std::int64_t FirstStepValue(const Problem& problem);

// Evaluates one exercise whose numbers are drawn: both steps in computation order, then puts a
// re-ordered exercise back into display order and writes the result into field 6, unless a
// division already wrote quotient and remainder there. Returns the value, which is negative
// for an exercise that went below zero or divided by zero, and empty when it left the
// 64-bit range; in both cases field 6 is left alone.
std::optional<std::int64_t> EvaluateExercise(Problem& problem, int operandCount);

}  // namespace tandrel
