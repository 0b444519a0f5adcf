#include "generation/WorkedSteps.h"

#include "generation/Evaluation.h"

namespace tandrel {

namespace {

// Multiplication and division bind closer than addition and subtraction.
bool SecondStepFirst(const Exercise& exercise) {
  if (exercise.signs.size() < 2) return false;
  const Sign first = exercise.signs[0];
  const Sign second = exercise.signs[1];
  return (first == Sign::Plus || first == Sign::Minus) &&
         (second == Sign::Times || second == Sign::Divide);
}

FormEntry NumberEntry(const Exercise& exercise, int place) {
  return {ValueAt(exercise, place), exercise.blank == place};
}

ColumnForm StepOf(FormEntry left, Sign sign, FormEntry right, FormEntry result) {
  return {{left, right}, {sign}, result};
}

}  // namespace

WorkedSteps WorkOutSteps(const Exercise& exercise) {
  const FormEntry a = NumberEntry(exercise, 0);
  const FormEntry b = NumberEntry(exercise, 1);
  const FormEntry c = exercise.NumberCount() == 3 ? NumberEntry(exercise, 2) : FormEntry{};
  const FormEntry result{exercise.value, exercise.blank == kResultPlace};
  const bool secondFirst = SecondStepFirst(exercise);
  const FormEntry& left = secondFirst ? b : a;
  const FormEntry& right = secondFirst ? c : b;
  const Sign firstSign = exercise.signs[secondFirst ? 1 : 0];

  WorkedSteps worked;
  worked.intermediate = StepValue(firstSign, left.value.number.units, right.value.number.units);
  const FormEntry passed{ExerciseValue::Whole(worked.intermediate), true};
  worked.steps[0] = StepOf(left, firstSign, right, passed);
  if (secondFirst) {
    worked.steps[1] = StepOf(a, exercise.signs[0], passed, result);
  } else if (exercise.NumberCount() == 3) {
    worked.steps[1] = StepOf(passed, exercise.signs[1], c, result);
  } else {
    // A two-number exercise among mixed ones: its second step has no sign and no number.
    worked.steps[1] = {{passed}, {Sign::None}, result};
  }
  return worked;
}

bool SetOutAsSteps(bool mixed, int operandCount) { return mixed && operandCount == 3; }

PracticeForm PracticeFormOf(bool vertical, bool mixed, int operandCount) {
  if (!vertical) return PracticeForm::Row;
  return SetOutAsSteps(mixed, operandCount) ? PracticeForm::WorkedSteps : PracticeForm::Vertical;
}

}  // namespace tandrel
