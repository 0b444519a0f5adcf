/*
 * Reads a typed exercise into texts by place for the Word writer. ReadExercise fills numbers,
 * result, signs, answer and the blank's place, or collapses the line into the first place when it
 * is written whole. ReadWorkedSteps reads each of an exercise's two worked steps through ReadStep.
 */
#include "export/DocxExercise.h"

#include "generation/WorkedSteps.h"

namespace tandrel::docx {

namespace {

std::size_t IndexOfPlace(int place) {
  // The result's place maps to index 3; number places pass through unchanged, for example place 1
  // stays index 1.
  return static_cast<std::size_t>(place == kResultPlace ? kResultIndex : place);
}

DocxExercise ReadStep(const ColumnForm& form) {
  DocxExercise step;
  // A step has two numbers: index 2 keeps an empty text and a false blank flag.
  for (std::size_t index = 0; index < 2; ++index) {
    step.blank[index] = IsFormBlank(form, index);
    if (!step.blank[index]) step.places[index] = FormNumberText(form, index);
  }
  step.blank[kResultIndex] = form.result.blank;
  if (!form.result.blank) step.places[kResultIndex] = ValueText(form.result.value);
  step.signs = {FormSignText(form, 0), std::string()};
  return step;
}

}  // namespace

DocxExercise ReadExercise(const Exercise& exercise) {
  DocxExercise read;
  // Any count other than 3 reads as 2 operands, four numbers included; those lines go through the
  // written-whole branch below.
  read.operandCount = exercise.NumberCount() == 3 ? 3 : 2;
  for (int place = 0; place < exercise.NumberCount(); ++place) {
    read.places[IndexOfPlace(place)] = PartText(exercise, PartOfPlace(place));
  }
  read.places[kResultIndex] = PartText(exercise, kResult);
  read.relationBlank = exercise.blank == kRelationPlace;
  // A relation blank leaves every place filled; otherwise the blank's place is emptied and
  // flagged.
  if (!read.relationBlank) {
    read.places[IndexOfPlace(exercise.blank)].clear();
    read.blank[IndexOfPlace(exercise.blank)] = true;
  }
  read.signs = {PartText(exercise, kFirstSign), PartText(exercise, kSecondSign)};
  read.answer = AnswerText(exercise);
  read.stepLines = SetOutAsStepLines(exercise);
  // Four numbers do not fit the columns of three, an equation is one text: the line is written
  // whole in the first number's column, which widens to hold it.
  if (WrittenWhole(exercise)) {
    read.places = {ExpressionText(exercise), std::string(), std::string(),
                   read.places[kResultIndex]};
    // Only an equation drops its blank flags; other whole lines keep them on their places.
    if (exercise.equation) read.blank = {};
    read.signs = {};
    return read;
  }
  if (exercise.blank >= 0) {
    const std::string marked = Bracketed(exercise, exercise.blank, "|");
    // The text before the '|' mark becomes the opening bracket and the text after it the closing
    // one; for "(|)" these are "(" and ")".
    const std::size_t mark = marked.find('|');
    read.blankOpening = marked.substr(0, mark);
    read.blankClosing = marked.substr(mark + 1);
  }
  return read;
}

std::array<DocxExercise, 2> ReadWorkedSteps(const Exercise& exercise) {
  const WorkedSteps worked = WorkOutSteps(exercise);
  return {ReadStep(worked.steps[0]), ReadStep(worked.steps[1])};
}

}  // namespace tandrel::docx
