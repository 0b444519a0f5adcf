#pragma once

#include <cstdint>
#include <optional>

#include "generation/ProblemTable.h"

namespace tandrel {

// The number in a field of the table; an empty field reads as 0.
std::int64_t FieldNumber(const Problem& problem, int field);

// The value of a step `x sign y` that hands its value on: x + y, x − y, x × y, or
// nearest(x ÷ y) (0 for y = 0); the largest int64 when it leaves the 64-bit range.
std::int64_t StepValue(Sign sign, std::int64_t x, std::int64_t y);

// The value of the first step, fields 0 to 2. The generators use it as the left-hand value of
// the third number.
std::int64_t FirstStepValue(const Problem& problem);

// Evaluates one exercise whose numbers are drawn: both steps in computation order, then puts a
// re-ordered exercise back into display order. A division that leaves a remainder gives
// quotient and remainder (the last such division of the exercise); an exercise that went
// below zero, divided by zero or left the 64-bit range has no value.
ExerciseValue EvaluateExercise(Problem& problem, int operandCount);

}  // namespace tandrel
