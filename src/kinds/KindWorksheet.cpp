#include "kinds/KindWorksheet.h"

#include <algorithm>
#include <utility>

#include "generation/Driver.h"
#include "generation/NumberText.h"
#include "generation/WorkedSteps.h"
#include "kinds/Comparisons.h"
#include "kinds/ExactKinds.h"
#include "kinds/ExerciseRules.h"
#include "kinds/KindForms.h"

namespace tandrel::kinds {

namespace {

// The place left blank: a number's index or kResultPlace.
int BlankPlaceOf(BlankPlace place, int numberCount, RandomSource& random) {
  const auto numbers = static_cast<std::uint64_t>(numberCount);
  switch (place) {
    case BlankPlace::Result:
      break;
    case BlankPlace::AnyNumber:
      return static_cast<int>(random.Below(numbers));
    case BlankPlace::Random: {
      const auto slot = static_cast<int>(random.Below(numbers + 1));
      return slot == numberCount ? kResultPlace : slot;
    }
    case BlankPlace::First:
    case BlankPlace::Second:
    case BlankPlace::Third:
      return *BlankNumberIndex(place);
  }
  return kResultPlace;
}

// Round brackets around the two numbers of the step worked first.
std::vector<Brackets> BracketsOf(Grouping grouping) {
  switch (grouping) {
    case Grouping::None:
      break;
    case Grouping::First:
      return {Brackets{0, 1}};
    case Grouping::Last:
      return {Brackets{1, 2}};
  }
  return {};
}

// The exercise as written, with its worked value or none.
tandrel::Exercise Typed(const ExerciseKind& kind, const Exercise& exercise,
                        const std::optional<Worked>& worked) {
  tandrel::Exercise typed;
  for (int i = 0; i < exercise.numberCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    typed.numbers.push_back(kind.exact ? exercise.exact[at]
                                       : ExactNumber::Whole(exercise.numbers[at]));
    if (i == 0) continue;
    const Operation operation = exercise.signs[at - 1];
    typed.signs.push_back(kind.exact ? ExactSignOf(*kind.exact, operation) : SignOf(operation));
  }
  typed.value = worked ? ValueOf(*worked) : ExerciseValue::OutOfRange();
  typed.approximate = worked && worked->approximate;
  typed.brackets = exercise.numberCount == 4 ? exercise.nested : BracketsOf(exercise.brackets);
  return typed;
}

// A proportion's terms in order, x where the rule puts it: m×n÷p becomes the terms with p as
// x's partner and m, n in the other places; a linear equation keeps its exercise.
tandrel::Exercise AsEquation(tandrel::Exercise exercise, const EquationRule& rule) {
  if (!rule.proportion) {
    exercise.equation = Equation{EquationShape::Linear};
    return exercise;
  }
  tandrel::Exercise proportion;
  proportion.numbers.resize(4);
  const int partner = 3 - rule.unknown;
  std::size_t known = 0;
  for (int place = 0; place < 4; ++place) {
    const auto at = static_cast<std::size_t>(place);
    if (place == rule.unknown) {
      proportion.numbers[at] = exercise.value.number;
    } else if (place == partner) {
      proportion.numbers[at] = exercise.numbers[2];
    } else {
      proportion.numbers[at] = exercise.numbers[known++];
    }
  }
  proportion.blank = rule.unknown;
  proportion.value = ExerciseValue::Of(exercise.value.number);
  proportion.equation = Equation{EquationShape::Proportion};
  return proportion;
}

int DigitCount(std::int64_t value) { return static_cast<int>(Digits(value).size()); }

// The longest number written: its digits, or the characters of an exact number.
int LongestNumber(const Exercise& exercise) {
  int longest = 1;
  for (const ExactNumber& number : exercise.exact) {
    longest = std::max(longest, static_cast<int>(NumberText(number).size()));
  }
  if (!exercise.exact.empty()) return longest;
  for (int i = 0; i < exercise.numberCount; ++i) {
    longest = std::max(longest, DigitCount(exercise.numbers[static_cast<std::size_t>(i)]));
  }
  return longest;
}

}  // namespace

ExerciseValue ValueOf(const Worked& worked) {
  if (worked.exact) return ExerciseValue::Of(*worked.exact);
  if (worked.remainder != 0) return ExerciseValue::WithRemainder(worked.value, worked.remainder);
  return ExerciseValue::Whole(worked.value);
}

std::vector<tandrel::Exercise> FillExercises(const std::vector<DrawnExercise>& drawn,
                                             const std::vector<ExerciseKind>& parts,
                                             RandomSource& random) {
  std::vector<tandrel::Exercise> exercises;
  exercises.reserve(drawn.size());
  for (const DrawnExercise& item : drawn) {
    const ExerciseKind& kind = parts[item.part];
    const std::optional<Worked> worked = Work(kind, item.exercise);
    tandrel::Exercise exercise = Typed(kind, item.exercise, worked);
    exercise.blank = BlankPlaceOf(kind.blank, item.exercise.numberCount, random);
    if (kind.equation) exercise = AsEquation(std::move(exercise), *kind.equation);
    if (kind.compare && worked) {
      exercise.comparison =
          DrawComparison(*kind.compare, item.exercise, worked->value, kind.result, random);
      if (exercise.comparison) exercise.blank = kRelationPlace;
    }
    exercises.push_back(std::move(exercise));
  }
  return exercises;
}

std::string TooFewQuestion(std::uint64_t distinct) {
  return "这类题目只有 " + Digits(static_cast<std::int64_t>(distinct)) +
         " 道不重复的题，是否允许重复？";
}

std::string DistinctCountCaption(std::optional<std::uint64_t> distinct) {
  if (!distinct) return "可生成不重复题目很多道";
  return "可生成不重复题目 " + Digits(static_cast<std::int64_t>(*distinct)) + " 道";
}

std::string FormDescription(const std::vector<ExerciseKind>& parts) {
  std::string described = BlankDescription(parts);
  // A comparison is practised in rows whatever its form.
  const auto unnamed = [](const ExerciseKind& kind) {
    return kind.compare.has_value() || FormName(kind).empty();
  };
  if (std::all_of(parts.begin(), parts.end(), unnamed)) return described;
  // Each part's form once, in the order of the parts; rows by their blank.
  std::vector<std::string> names;
  for (const ExerciseKind& kind : parts) {
    std::string name = unnamed(kind) ? BlankDescription({kind}) : FormName(kind);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  described.clear();
  for (const std::string& name : names) described += (described.empty() ? "" : "、") + name;
  return described;
}

std::string BlankDescription(const std::vector<ExerciseKind>& parts) {
  const bool comparing = std::all_of(parts.begin(), parts.end(), [](const ExerciseKind& kind) {
    return kind.compare.has_value();
  });
  if (comparing) return "比较大小";
  const bool resultsOnly = std::all_of(parts.begin(), parts.end(), [](const ExerciseKind& kind) {
    return kind.blank == BlankPlace::Result;
  });
  if (resultsOnly) return "计算题";
  const bool numbersOnly = std::all_of(parts.begin(), parts.end(), [](const ExerciseKind& kind) {
    return kind.blank == BlankPlace::AnyNumber || BlankNumberIndex(kind.blank).has_value();
  });
  if (numbersOnly) return "填空题";
  return "随机填空";
}

GeneratedWorksheet KindWorksheet(const ExerciseSpace& space, const std::string& title,
                                 WorksheetSettings layout, std::uint64_t seed) {
  GeneratedWorksheet worksheet;
  RandomSource random(seed);
  const std::vector<DrawnExercise> drawn = space.Draw(layout.problemCount, random);
  std::vector<tandrel::Exercise> exercises = FillExercises(drawn, space.Parts(), random);

  WorksheetSettings& settings = layout;
  settings.problemCount = static_cast<int>(drawn.size());
  settings.operandCount = 2;
  settings.mixed = false;
  int longest = 1;
  for (const DrawnExercise& item : drawn) {
    const Exercise& exercise = item.exercise;
    // Four numbers are only set out in step lines, each line written whole: the sheet's
    // columns stay those of three numbers.
    settings.operandCount = std::max(settings.operandCount, std::min(exercise.numberCount, 3));
    // ＋ before × or ÷, or brackets: the vertical forms work the exercise step by step.
    if (exercise.numberCount == 3 && (exercise.brackets != Grouping::None ||
                                      BindsTighter(exercise.signs[1], exercise.signs[0]))) {
      settings.mixed = true;
    }
    longest = std::max(longest, LongestNumber(exercise));
  }
  // The workbook widens its number columns for numbers of three digits or more.
  for (DigitChoice* boxes : {&settings.mulBoxes, &settings.divBoxes}) {
    boxes->first = longest;
    boxes->second = longest;
  }
  settings.addLimit = 20;
  settings.subLimit = 10;
  const std::string form = BlankDescription(space.Parts());
  settings.blankMode =
      form == "计算题" || form == "比较大小" ? BlankMode::Calculation : BlankMode::Random;

  // A comparison has no column form: a sheet of comparisons stays in rows.
  const bool comparing = std::any_of(
      exercises.begin(), exercises.end(),
      [](const tandrel::Exercise& exercise) { return exercise.comparison.has_value(); });
  if (comparing) settings.vertical = false;
  worksheet.settings = settings;
  worksheet.seed = seed;
  worksheet.headerLine = HeaderLine();
  worksheet.ratingLine = RatingLine();
  worksheet.descriptionText = title + "," + FormDescription(space.Parts());
  // A kind's written or step-lines form before the sheet's vertical forms; rows leave them
  // to the sheet. A comparison stays in rows.
  const PracticeForm practice =
      PracticeFormOf(settings.vertical, settings.mixed, settings.operandCount);
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    const ExerciseKind& kind = space.Parts()[drawn[i].part];
    exercises[i].form =
        WorkedBeneath(kind.form) && !exercises[i].comparison ? *kind.form : practice;
    // The sheet's column forms are for whole numbers: decimals and fractions without a
    // written or step-lines form of their own stay in rows.
    if (kind.exact && !WorkedBeneath(kind.form)) exercises[i].form = PracticeForm::Row;
    // A 简便计算 kind's round pair is how its step lines work the exercise.
    if (kind.roundPair && exercises[i].form == PracticeForm::StepLines) {
      exercises[i].shortcut = Shortcut{static_cast<int>(kind.roundPair->first),
                                       static_cast<int>(kind.roundPair->second)};
    }
  }
  worksheet.exercises = std::move(exercises);
  worksheet.widths = MeasureWidths(worksheet.exercises);
  worksheet.expressionWidth = ExpressionWidth(worksheet.widths, settings.operandCount);
  return worksheet;
}

}  // namespace tandrel::kinds
