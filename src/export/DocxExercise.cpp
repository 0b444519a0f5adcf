#include "export/DocxExercise.h"

#include "generation/WorkedSteps.h"

namespace tandrel::docx {

DocxExercise ReadExercise(const Problem& problem, const std::string& answer) {
  DocxExercise exercise;
  exercise.operandCount = problem[kSecondSign].empty() ? 2 : 3;
  for (int place = 0; place < 4; ++place) {
    const std::string& text = problem[PlaceField(place)];
    const auto at = static_cast<std::size_t>(place);
    exercise.blank[at] = text == kBlankMarker;
    if (!exercise.blank[at]) exercise.places[at] = text;
  }
  exercise.signs = {problem[kFirstSign], problem[kSecondSign]};
  exercise.answer = answer;
  return exercise;
}

std::array<DocxExercise, 2> ReadWorkedSteps(const Problem& problem) {
  const WorkedSteps worked = WorkOutSteps(problem, {});
  return {ReadExercise(worked.steps[0], {}), ReadExercise(worked.steps[1], {})};
}

}  // namespace tandrel::docx
