#include "generation/WorkedSteps.h"

#include "generation/Evaluation.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

bool IsBlank(const std::string& field) { return field == kBlankMarker; }

// Multiplication and division bind closer than addition and subtraction.
bool SecondStepFirst(const Problem& exercise) {
  const std::string& first = exercise[kFirstSign];
  const std::string& second = exercise[kSecondSign];
  return (first == kPlus || first == kMinus) && (second == kTimes || second == kDivide);
}

Problem Step(const std::string& left, const std::string& sign, const std::string& right,
             const std::string& result) {
  return Problem{
      {left, sign, right, std::string(), std::string(), std::string("="), result, std::string()}};
}

// The two steps, `passed` standing for the value the first hands to the second.
std::array<Problem, 2> StepsOf(const Problem& exercise, const std::string& passed) {
  const std::string& a = exercise[kFirstNumber];
  const std::string& b = exercise[kSecondNumber];
  const std::string& c = exercise[kThirdNumber];
  if (SecondStepFirst(exercise)) {
    return {Step(b, exercise[kSecondSign], c, passed),
            Step(a, exercise[kFirstSign], passed, exercise[kResult])};
  }
  return {Step(a, exercise[kFirstSign], b, passed),
          Step(passed, exercise[kSecondSign], c, exercise[kResult])};
}

}  // namespace

WorkedSteps WorkOutSteps(const Problem& exercise, const std::string& answer) {
  WorkedSteps worked;
  worked.steps = StepsOf(exercise, kBlankMarker);
  Problem filled = exercise;
  for (const int field : {kFirstNumber, kSecondNumber, kThirdNumber, kResult}) {
    if (IsBlank(filled[field]) && !answer.empty()) filled[field] = answer;
  }
  const Problem first = StepsOf(filled, kBlankMarker)[0];
  if (!IsBlank(first[kFirstNumber]) && !IsBlank(first[kSecondNumber])) {
    worked.intermediate = Digits(FirstStepValue(first));
  }
  worked.answered =
      StepsOf(filled, worked.intermediate.empty() ? kBlankMarker : worked.intermediate);
  return worked;
}

bool SetOutAsSteps(bool mixed, int operandCount) { return mixed && operandCount == 3; }

}  // namespace tandrel
