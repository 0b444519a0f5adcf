/*
 * Tests WorkOutSteps, which splits an exercise of up to three numbers into two column steps whose
 * intermediate value passes from the first step to the second. The tests cover the order of
 * working: a product or quotient first, otherwise left to right, brackets ahead of both, and a
 * shortcut pair ahead of everything. They also check that the exercise's blank lands in the step
 * that holds it, and they check the step lines from StepLineTexts and StepLineCount. The last test
 * works generated mixed exercises through WorkOutSteps and evaluates the second step as a
 * two-number row, expecting the exercise's own value. Typed builds exercises by hand, and StepText
 * flattens a step into one text for comparison.
 */
#include "generation/WorkedSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generation/Evaluation.h"
#include "support/GenerateFromChoices.h"

namespace tandrel {
namespace {

// blank is a number index, or kResultPlace for the result. Numbers and value are stored as whole
// numbers.
Exercise Typed(const std::vector<std::int64_t>& numbers, const std::vector<Sign>& signs,
               std::int64_t value, int blank) {
  Exercise exercise;
  for (const std::int64_t number : numbers) exercise.numbers.push_back(ExactNumber::Whole(number));
  exercise.signs = signs;
  exercise.value = ExerciseValue::Whole(value);
  exercise.blank = blank;
  return exercise;
}

// A step as one text, "9×8=_": each blank as "_", or with `filled` its value.
std::string StepText(const ColumnForm& step, bool filled) {
  // Shows "_" for a blank part unless filled asks for its value.
  const auto shown = [&](bool blank, const std::string& text) {
    return blank && !filled ? std::string("_") : text;
  };
  // Joins the first number, sign, second number, "=" and result. For example, "9×8=72" filled and
  // "9×8=_" shown.
  return shown(IsFormBlank(step, 0), FormNumberText(step, 0)) + FormSignText(step, 0) +
         shown(IsFormBlank(step, 1), FormNumberText(step, 1)) + "=" +
         shown(step.result.blank, ValueText(step.result.value));
}

// Blanks in a step come from two sources: the exercise's own blank, and the intermediate, which is
// hidden in the first step's result and again where the second step uses it. In "quotient after a
// sum", 15÷5=_ hides the 3, and _＋_=7 hides both the blanked 4 and the carried 3.
TEST(WorkedSteps, SetOutInTheOrderTheyAreWorkedWithTheBlanksWhereTheyBelong) {
  const Sign plus = Sign::Plus, minus = Sign::Minus, times = Sign::Times, divide = Sign::Divide;
  struct Case {
    const char* name;
    Exercise exercise;
    std::string first, second;              // as shown
    std::string firstFilled, secondFilled;  // every blank filled in
    // The first step's value, which is passed on to the second step.
    std::int64_t intermediate;
  };
  // Blank 0 is the first number and blank 1 the second. In "product inside the blank", the blanked
  // 3 appears in the first step as _×5=_.
  const Case cases[] = {
      {"product after a difference", Typed({79, 9, 8}, {minus, times}, 7, kResultPlace), "9×8=_",
       "79－_=_", "9×8=72", "79－72=7", 72},
      {"quotient after a sum, first blank", Typed({4, 15, 5}, {plus, divide}, 7, 0), "15÷5=_",
       "_＋_=7", "15÷5=3", "4＋3=7", 3},
      {"product inside the blank", Typed({40, 3, 5}, {minus, times}, 25, 1), "_×5=_", "40－_=25",
       "3×5=15", "40－15=25", 15},
      {"product first, then a difference", Typed({6, 4, 5}, {times, minus}, 19, 2), "6×4=_",
       "_－_=19", "6×4=24", "24－5=19", 24},
      {"left to right", Typed({9, 3, 2}, {minus, plus}, 8, kResultPlace), "9－3=_", "_＋2=_",
       "9－3=6", "6＋2=8", 6},
      {"quotient, then a product", Typed({8, 4, 3}, {divide, times}, 6, 0), "_÷4=_", "_×3=6",
       "8÷4=2", "2×3=6", 2},
      // A sheet that mixes kinds sets out its two-number exercises the same way.
      {"two numbers among mixed ones", Typed({7, 5}, {plus}, 12, kResultPlace), "7＋5=_", "_=_",
       "7＋5=12", "12=12", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // steps[0] is the step worked first, which is not always the leftmost pair.
    const WorkedSteps worked = WorkOutSteps(c.exercise);
    EXPECT_EQ(StepText(worked.steps[0], false), c.first);
    EXPECT_EQ(StepText(worked.steps[1], false), c.second);
    EXPECT_EQ(StepText(worked.steps[0], true), c.firstFilled);
    EXPECT_EQ(StepText(worked.steps[1], true), c.secondFilled);
    // With two numbers, the intermediate is the value itself (12), and the second step only
    // repeats it.
    EXPECT_EQ(worked.intermediate, c.intermediate);
  }
}

// Encloses the numbers from index first to index last. (0, 1) brackets the first two numbers.
Exercise WithBrackets(Exercise exercise, int first, int last) {
  exercise.brackets.push_back({first, last});
  return exercise;
}

// Brackets decide the order over the signs: the bracketed step first, its value passed on;
// the step lines (脱式) write what is left after each step, the brackets gone with the step.
TEST(WorkedSteps, BracketsAreWorkedFirst) {
  // Cases without brackets are included to show that the usual order is kept.
  const Sign plus = Sign::Plus, minus = Sign::Minus, times = Sign::Times, divide = Sign::Divide;
  struct Case {
    const char* name;
    Exercise exercise;
    std::string line;  // the exercise's line
    std::string first, second;
    std::vector<std::string> stepLines;
  };
  const Case cases[] = {
      {"sum, then product",
       WithBrackets(Typed({36, 12, 2}, {plus, times}, 96, kResultPlace), 0, 1),
       "(36＋12)×2",
       "36＋12=48",
       "48×2=96",
       {"48×2", "96"}},
      {"product of a sum",
       WithBrackets(Typed({3, 4, 5}, {times, plus}, 27, kResultPlace), 1, 2),
       "3×(4＋5)",
       "4＋5=9",
       "3×9=27",
       {"3×9", "27"}},
      {"difference of a difference",
       WithBrackets(Typed({9, 5, 3}, {minus, minus}, 7, kResultPlace), 1, 2),
       "9－(5－3)",
       "5－3=2",
       "9－2=7",
       {"9－2", "7"}},
      {"quotient by a product",
       WithBrackets(Typed({48, 2, 3}, {divide, times}, 8, kResultPlace), 1, 2),
       "48÷(2×3)",
       "2×3=6",
       "48÷6=8",
       {"48÷6", "8"}},
      {"difference, then quotient",
       WithBrackets(Typed({50, 14, 4}, {minus, divide}, 9, kResultPlace), 0, 1),
       "(50－14)÷4",
       "50－14=36",
       "36÷4=9",
       {"36÷4", "9"}},
      {"no brackets: product first",
       Typed({79, 9, 8}, {minus, times}, 7, kResultPlace),
       "79－9×8",
       "9×8=72",
       "79－72=7",
       {"79－72", "7"}},
      {"no brackets: left to right",
       Typed({9, 3, 2}, {minus, plus}, 8, kResultPlace),
       "9－3＋2",
       "9－3=6",
       "6＋2=8",
       {"6＋2", "8"}},
      {"two numbers: one step",
       Typed({7, 5}, {plus}, 12, kResultPlace),
       "7＋5",
       "7＋5=12",
       "12=12",
       {"12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line;
    // Joins the parts from the first to the third number, which include the signs and brackets;
    // "=" and the result are left out.
    for (int part = kFirstNumber; part <= kThirdNumber; ++part) line += PartText(c.exercise, part);
    EXPECT_EQ(line, c.line);
    const WorkedSteps worked = WorkOutSteps(c.exercise);
    EXPECT_EQ(StepText(worked.steps[0], true), c.first);
    EXPECT_EQ(StepText(worked.steps[1], true), c.second);
    // After each step, the line shows what remains, with the bracket removed once its step is
    // done; the last line is the value.
    EXPECT_EQ(StepLineTexts(c.exercise), c.stepLines);
  }
}

// 简便计算 is worked by its round pair first, whatever the order of the line; a pair that
// cannot regroup so (two different signs) is worked in the usual order.
TEST(WorkedSteps, AShortcutWorksTheRoundPairFirst) {
  // A shortcut only applies in the StepLines form. first and second are the number indices of the
  // round pair.
  const auto shortcut = [](Exercise exercise, int first, int second) {
    exercise.form = PracticeForm::StepLines;
    exercise.shortcut = Shortcut{first, second};
    return exercise;
  };
  const Sign plus = Sign::Plus, minus = Sign::Minus, times = Sign::Times, divide = Sign::Divide;
  struct Case {
    const char* name;
    Exercise exercise;
    std::vector<std::string> stepLines;
  };
  // Subtracting or dividing twice regroups with the opposite inner sign, so 810－119－81 becomes
  // 810－(119＋81). Indices 1 and 3 pick the 14 and 86 that share the factor 53.
  const std::vector<Case> cases{
      {"sum of the last two",
       shortcut(Typed({38, 45, 55}, {plus, plus}, 138, kResultPlace), 1, 2),
       {"38＋(45＋55)", "38＋100", "138"}},
      {"taking away a sum",
       shortcut(Typed({810, 119, 81}, {minus, minus}, 610, kResultPlace), 1, 2),
       {"810－(119＋81)", "810－200", "610"}},
      {"dividing by a product",
       shortcut(Typed({6000, 25, 8}, {divide, divide}, 30, kResultPlace), 1, 2),
       {"6000÷(25×8)", "6000÷200", "30"}},
      {"product of the last two",
       shortcut(Typed({78, 25, 4}, {times, times}, 7800, kResultPlace), 1, 2),
       {"78×(25×4)", "78×100", "7800"}},
      {"first and last exchanged",
       shortcut(Typed({25, 7, 4}, {times, times}, 700, kResultPlace), 0, 2),
       {"25×4×7", "100×7", "700"}},
      {"a common factor first",
       shortcut(Typed({53, 14, 53, 86}, {times, plus, times}, 5300, kResultPlace), 1, 3),
       {"53×(14＋86)", "53×100", "5300"}},
      {"a common factor last",
       shortcut(Typed({14, 53, 86, 53}, {times, plus, times}, 5300, kResultPlace), 0, 2),
       {"(14＋86)×53", "100×53", "5300"}},
      {"two different signs",
       shortcut(Typed({9, 3, 2}, {minus, plus}, 8, kResultPlace), 1, 2),
       {"6＋2", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "two different signs" case starts from the first worked step, with no regrouped line.
    EXPECT_EQ(StepLineTexts(c.exercise), c.stepLines);
    // For a one-exercise list, the count equals that exercise's number of lines.
    EXPECT_EQ(StepLineCount({c.exercise}), static_cast<int>(c.stepLines.size()));
  }
}

TEST(WorkedSteps, StepLinesOnlyForAnExerciseWhoseResultIsTheBlank) {
  // With the result blank and the StepLines form, only this exercise is set out as step lines.
  Exercise exercise = Typed({36, 12, 2}, {Sign::Plus, Sign::Times}, 96, kResultPlace);
  exercise.form = PracticeForm::StepLines;
  Exercise blankNumber = exercise;
  blankNumber.blank = 1;
  Exercise twoNumbers = Typed({7, 5}, {Sign::Plus}, 12, kResultPlace);
  twoNumbers.form = PracticeForm::StepLines;
  Exercise row = exercise;
  row.form = PracticeForm::Row;
  EXPECT_TRUE(SetOutAsStepLines(exercise));
  EXPECT_FALSE(SetOutAsStepLines(blankNumber));
  EXPECT_FALSE(SetOutAsStepLines(row));
  // StepLineCount gives the largest count in the list, not the sum: 2 and 1 give 2, 1 and 0 give
  // 1, and 0 and 0 give 0.
  EXPECT_EQ(StepLineCount({exercise, twoNumbers}), 2);
  EXPECT_EQ(StepLineCount({twoNumbers, blankNumber}), 1);
  EXPECT_EQ(StepLineCount({row, blankNumber}), 0);
}

// Working the steps one after the other gives the exercise's value, for every kind of mixed
// exercise the generator makes and every place of the blank.
TEST(WorkedSteps, WorkedInOrderTheyGiveTheExercisesValue) {
  // Blank modes 0 to 4, each with its own seed.
  for (int blank = 0; blank <= 4; ++blank) {
    WindowChoices choices;
    choices.add = choices.subtract = choices.multiply = choices.divide = true;
    choices.mixed = true;
    choices.operands = Operands::Three;
    choices.blank = static_cast<BlankMode>(blank);
    choices.countText = "300";
    choices.addLimitText = "100";
    choices.subLimitText = "100";
    const auto worksheet = test_support::GenerateFromChoices(choices, 11 + blank);
    ASSERT_TRUE(worksheet);
    // Without mixing, the generator would not give the mixed exercises this test is about.
    ASSERT_TRUE(worksheet->settings.mixed);
    for (const Exercise& exercise : worksheet->exercises) {
      const WorkedSteps worked = WorkOutSteps(exercise);
      const ColumnForm& first = worked.steps[0];
      SCOPED_TRACE(StepText(first, true) + " " + StepText(worked.steps[1], true));
      // Recomputing the first step from its two numbers and sign must give the intermediate.
      EXPECT_EQ(StepValue(first.signs[0], first.numbers[0].value.number.units,
                          first.numbers[1].value.number.units),
                worked.intermediate);
      EXPECT_EQ(first.result.value, ExerciseValue::Whole(worked.intermediate));
      // The first step always hides its result, since that value is carried into the second step.
      EXPECT_TRUE(first.result.blank);
      // The second step, evaluated on its own as the generators evaluate an exercise.
      const ColumnForm& second = worked.steps[1];
      // Rebuilds the second step as a two-number row of field texts, the form the generators
      // evaluate.
      Problem alone;
      alone.fields = {FormNumberText(second, 0),
                      FormSignText(second, 0),
                      FormNumberText(second, 1),
                      "",
                      "",
                      "=",
                      "_",
                      "_"};
      // Evaluating that row as a two-number exercise must give the whole exercise's value.
      EXPECT_EQ(EvaluateExercise(alone, 2), exercise.value);
    }
  }
}

}  // namespace
}  // namespace tandrel
