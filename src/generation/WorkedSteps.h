#pragma once

#include <array>
#include <string>

#include "generation/ProblemTable.h"

namespace tandrel {

// A mixed exercise set out as a child works it: two exercises of two numbers each, in the
// order they are calculated. "79 － 9 × 8" is 9 × 8 first, then 79 － that product; "6 × 4 －
// 5" is 6 × 4 first, then that product － 5. The value that passes from the first step to the
// second is a blank in both steps (the child writes it in); the exercise's own blank stays on
// its number, and the second step ends in the exercise's result field.
struct WorkedSteps {
  std::array<Problem, 2> steps;
  // The value passed between the steps, when every number is known (the blank's answer
  // given); empty otherwise.
  std::string intermediate;
  // The steps with every blank filled in: the exercise's blank with its answer, the passed
  // value with `intermediate`. Blanks stay where a value is not known.
  std::array<Problem, 2> answered;
};

// `answer` is the text the exercise's blank replaced; it may be empty.
WorkedSteps WorkOutSteps(const Problem& exercise, const std::string& answer);

// Whether the writers set out the vertical form of an exercise as worked steps.
bool SetOutAsSteps(bool mixed, int operandCount);

}  // namespace tandrel
