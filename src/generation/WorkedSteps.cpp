#include "generation/WorkedSteps.h"

#include "generation/Evaluation.h"

#include <algorithm>

#include "generation/BracketedSteps.h"
#include "generation/Equations.h"
#include "generation/ExactArithmetic.h"
#include "generation/NumberText.h"

namespace tandrel {

bool SecondStepFirst(const Exercise& exercise) {
  if (exercise.signs.size() < 2) return false;
  // Brackets around the last two numbers, or around the first two, decide alone.
  for (const Brackets& brackets : exercise.brackets) {
    if (brackets.first == 1 && brackets.last == 2) return true;
    if (brackets.first == 0 && brackets.last == 1) return false;
  }
  // Otherwise multiplication and division bind closer than addition and subtraction.
  const Sign first = exercise.signs[0];
  const Sign second = exercise.signs[1];
  return (first == Sign::Plus || first == Sign::Minus) &&
         (second == Sign::Times || second == Sign::Divide);
}

namespace {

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

namespace {

const ExactNumber& NumberAt(const Exercise& exercise, int place) {
  return exercise.numbers[static_cast<std::size_t>(place)];
}

// 乘法分配律 the short way: "14×53＋86×53" goes on "＝(14＋86)×53", "＝100×53", "＝5300";
// the two products share a factor and their other factors are the round pair.
std::vector<std::string> DistributedLines(const Exercise& exercise,
                                          std::string_view remainderMark) {
  const Shortcut pair = *exercise.shortcut;
  const std::vector<Sign>& signs = exercise.signs;
  if (signs[0] != Sign::Times || signs[2] != Sign::Times ||
      (signs[1] != Sign::Plus && signs[1] != Sign::Minus)) {
    return {};
  }
  const auto number = [&](int place) { return NumberText(NumberAt(exercise, place)); };
  const auto units = [&](int place) { return NumberAt(exercise, place).units; };
  const std::string sum = number(pair.first) + SignText(signs[1]) + number(pair.second);
  const std::string round = Digits(StepValue(signs[1], units(pair.first), units(pair.second)));
  const std::string times = SignText(Sign::Times);
  std::vector<std::string> lines;
  if (pair.first == 1 && pair.second == 3 && exercise.numbers[0] == exercise.numbers[2]) {
    lines = {number(0) + times + "(" + sum + ")", number(0) + times + round};
  } else if (pair.first == 0 && pair.second == 2 && exercise.numbers[1] == exercise.numbers[3]) {
    lines = {"(" + sum + ")" + times + number(1), round + times + number(1)};
  } else {
    return {};
  }
  lines.push_back(ValueText(exercise.value, remainderMark));
  return lines;
}

// 简便计算's lines: the round pair brought together, its round value in place, the result.
// "810－119－81" goes on "＝810－(119＋81)", "＝810－200", "＝610"; "25×7×4" on "＝25×4×7",
// "＝100×7", "＝700". Only two equal signs regroup so; nothing otherwise.
std::vector<std::string> ShortcutLines(const Exercise& exercise, std::string_view remainderMark) {
  const Shortcut pair = *exercise.shortcut;
  if (exercise.NumberCount() == 4) return DistributedLines(exercise, remainderMark);
  if (exercise.NumberCount() != 3 || exercise.signs[0] != exercise.signs[1]) return {};
  const Sign sign = exercise.signs[0];
  // Taking away two numbers takes away their sum; dividing by two divides by their product.
  const Sign joining = sign == Sign::Minus ? Sign::Plus : sign == Sign::Divide ? Sign::Times : sign;
  const auto number = [&](int place) { return NumberText(NumberAt(exercise, place)); };
  const auto units = [&](int place) { return NumberAt(exercise, place).units; };
  const std::string round = Digits(StepValue(joining, units(pair.first), units(pair.second)));
  std::vector<std::string> lines;
  if (pair.first == 1 && pair.second == 2) {
    lines.push_back(number(0) + SignText(sign) + "(" + number(1) + SignText(joining) + number(2) +
                    ")");
    lines.push_back(number(0) + SignText(sign) + round);
  } else if (pair.first == 0 && pair.second == 2 && joining == sign) {
    lines.push_back(number(0) + SignText(sign) + number(2) + SignText(sign) + number(1));
    lines.push_back(round + SignText(sign) + number(1));
  } else {
    return {};
  }
  lines.push_back(ValueText(exercise.value, remainderMark));
  return lines;
}

// The value the first step passes to the second, as the next step line writes it: worked
// exactly where decimals or fractions are among the numbers, a fraction in lowest terms where
// fractions are, a decimal without trailing zeros where decimals are.
std::string PassedText(const Exercise& exercise) {
  const auto whole = [](const ExactNumber& number) { return number.kind == NumberKind::Whole; };
  if (std::all_of(exercise.numbers.begin(), exercise.numbers.end(), whole)) {
    return Digits(WorkOutSteps(exercise).intermediate);
  }
  const bool secondFirst = SecondStepFirst(exercise);
  const std::size_t left = secondFirst ? 1 : 0;
  const Result<ExactNumber> passed =
      Apply(exercise.signs[left], exercise.numbers[left], exercise.numbers[left + 1]);
  if (!passed) return ValueText(ExerciseValue::OutOfRange());
  const bool fractions =
      std::any_of(exercise.numbers.begin(), exercise.numbers.end(),
                  [](const ExactNumber& number) { return number.kind == NumberKind::Fraction; });
  return NumberText(Simplest(*passed, !fractions));
}

}  // namespace

std::vector<std::string> StepLineTexts(const Exercise& exercise, std::string_view remainderMark) {
  if (exercise.equation) return SolvingLines(exercise);
  if (exercise.shortcut) {
    if (std::vector<std::string> lines = ShortcutLines(exercise, remainderMark); !lines.empty()) {
      return lines;
    }
  }
  if (exercise.NumberCount() > 3) return BracketedStepTexts(exercise, remainderMark);
  std::vector<std::string> lines;
  if (exercise.NumberCount() == 3) {
    const std::string passed = PassedText(exercise);
    const auto number = [&](int place) {
      return NumberText(exercise.numbers[static_cast<std::size_t>(place)]);
    };
    lines.push_back(SecondStepFirst(exercise) ? number(0) + SignText(exercise.signs[0]) + passed
                                              : passed + SignText(exercise.signs[1]) + number(2));
  }
  lines.push_back(ValueText(exercise.value, remainderMark));
  return lines;
}

bool SetOutAsStepLines(const Exercise& exercise) {
  return exercise.form == PracticeForm::StepLines &&
         (exercise.blank == kResultPlace || exercise.equation.has_value());
}

bool WrittenWhole(const Exercise& exercise) {
  return SetOutAsStepLines(exercise) &&
         (exercise.NumberCount() > 3 || exercise.equation.has_value());
}

std::string StepLineLead(const Exercise& exercise, std::size_t step) {
  if (!exercise.equation) return kStepEquals;
  return step == 0 ? kSolving : kSolvingIndent;
}

int StepLineCount(const std::vector<Exercise>& exercises) {
  int count = 0;
  for (const Exercise& exercise : exercises) {
    if (SetOutAsStepLines(exercise)) {
      // A line per step, and one more where a shortcut first regroups the exercise.
      const int lines = static_cast<int>(StepLineTexts(exercise).size());
      count = std::max({count, exercise.NumberCount() - 1, lines});
    }
  }
  return count;
}

bool SetOutAsSteps(bool mixed, int operandCount) { return mixed && operandCount == 3; }

PracticeForm PracticeFormOf(bool vertical, bool mixed, int operandCount) {
  if (!vertical) return PracticeForm::Row;
  return SetOutAsSteps(mixed, operandCount) ? PracticeForm::WorkedSteps : PracticeForm::Vertical;
}

}  // namespace tandrel
