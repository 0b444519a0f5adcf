#include "generation/WorkedSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/Evaluation.h"
#include "generation/NumberText.h"
#include "support/GenerateFromChoices.h"

namespace tandrel {
namespace {

Problem Exercise(const std::vector<std::string>& fields) {
  Problem problem;
  for (std::size_t i = 0; i < fields.size(); ++i) problem[static_cast<int>(i)] = fields[i];
  return problem;
}

// Fields 0 to 2 and 6 of a step, as one text: "9×8=_".
std::string StepText(const Problem& step) {
  return step[kFirstNumber] + step[kFirstSign] + step[kSecondNumber] + "=" + step[kResult];
}

TEST(WorkedSteps, SetOutInTheOrderTheyAreWorkedWithTheBlanksWhereTheyBelong) {
  struct Case {
    const char* name;
    Problem exercise;
    std::string answer;
    std::string first, second, intermediate;
  };
  const Case cases[] = {
      {"product after a difference", Exercise({"79", kMinus, "9", kTimes, "8", "=", "_"}), "7",
       "9×8=_", "79－_=_", "72"},
      {"quotient after a sum, first blank", Exercise({"_", kPlus, "15", kDivide, "5", "=", "7"}),
       "4", "15÷5=_", "_＋_=7", "3"},
      {"product inside the blank", Exercise({"40", kMinus, "_", kTimes, "5", "=", "25"}), "3",
       "_×5=_", "40－_=25", "15"},
      {"product first, then a difference", Exercise({"6", kTimes, "4", kMinus, "_", "=", "19"}),
       "5", "6×4=_", "_－_=19", "24"},
      {"left to right", Exercise({"9", kMinus, "3", kPlus, "2", "=", "_"}), "8", "9－3=_", "_＋2=_",
       "6"},
      {"quotient, then a product", Exercise({"_", kDivide, "4", kTimes, "3", "=", "6"}), "8",
       "_÷4=_", "_×3=6", "2"},
      {"answer unknown", Exercise({"_", kDivide, "4", kTimes, "3", "=", "6"}), "", "_÷4=_", "_×3=6",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WorkedSteps worked = WorkOutSteps(c.exercise, c.answer);
    EXPECT_EQ(StepText(worked.steps[0]), c.first);
    EXPECT_EQ(StepText(worked.steps[1]), c.second);
    EXPECT_EQ(worked.intermediate, c.intermediate);
  }
}

// Working the answered steps one after the other gives the exercise's value, for every kind
// of mixed exercise the generator makes and every place of the blank.
TEST(WorkedSteps, WorkedInOrderTheyGiveTheExercisesValue) {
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
    ASSERT_TRUE(worksheet->settings.mixed);
    for (std::size_t i = 0; i < worksheet->table.size(); ++i) {
      const Problem& exercise = worksheet->table[i];
      const std::string& answer = worksheet->answers[i];
      SCOPED_TRACE(StepText(exercise) + " answer " + answer);
      const WorkedSteps worked = WorkOutSteps(exercise, answer);
      const std::string value = exercise[kResult] == kBlankMarker ? answer : exercise[kResult];
      ASSERT_FALSE(worked.intermediate.empty());
      EXPECT_EQ(Digits(FirstStepValue(worked.answered[0])), worked.intermediate);
      EXPECT_EQ(worked.answered[0][kResult], worked.intermediate);
      Problem second = worked.answered[1];
      second[kResult] = kBlankMarker;
      ASSERT_TRUE(EvaluateExercise(second, 2).has_value());
      EXPECT_EQ(second[kResult], value);
    }
  }
}

}  // namespace
}  // namespace tandrel
