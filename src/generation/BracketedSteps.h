#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel {

// An exercise of any number of numbers with nested brackets, worked step by step the way a
// child works it: the innermost brackets first, inside them × and ÷ before ＋ and －, each
// from the left.

// What is left of the exercise after some steps: the values still to combine, the signs
// between them, and the brackets that still hold more than one value (by value index).
struct OpenExpression {
  std::vector<std::int64_t> values;
  std::vector<Sign> signs;
  std::vector<Brackets> brackets;
};

// One step `left sign right` under a caller's rules; `last` is the exercise's final step.
// Nothing when a rule refuses the step.
using StepRule = std::function<std::optional<std::int64_t>(Sign sign, std::int64_t left,
                                                           std::int64_t right, bool last)>;

// The expression after each step, the last holding the one value; nothing when a step is
// refused. The exercise is whole numbers only.
std::optional<std::vector<OpenExpression>> WorkStepByStep(const std::vector<std::int64_t>& numbers,
                                                          const std::vector<Sign>& signs,
                                                          const std::vector<Brackets>& brackets,
                                                          const StepRule& rule);

// "[120－60]÷5": the values with their signs and the brackets still open.
std::string OpenExpressionText(const OpenExpression& expression);

// The value of a whole-number exercise with brackets: out of range when a step goes below
// zero, divides by zero, leaves the 64-bit range or divides unevenly before the last step; a
// last division that does not come out even gives its quotient and remainder.
ExerciseValue EvaluateBracketed(const Exercise& exercise);

// The step-line texts of an exercise of four numbers or more: what is left after each step.
std::vector<std::string> BracketedStepTexts(const Exercise& exercise,
                                            std::string_view remainderMark);

}  // namespace tandrel
