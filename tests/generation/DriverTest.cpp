/*
 * Tests the generation driver from operator draws to the finished worksheet. DrawOperators fills
 * empty slots of a ProblemTable. EvaluateExercise computes one slot and writes a reordered slot
 * back in display order, and EvaluateExercises does this over a table while raising only a few
 * overflow dialogs. GenerateWorksheet runs the whole path from settings and a RunDescription.
 * RecordingDialogs and RecordingProgress capture what the user would see, and seeded RandomSource
 * instances make each run repeatable.
 */
#include "generation/Driver.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "generation/Evaluation.h"
#include "generation/Generation.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using test_support::RecordingDialogs;
using test_support::RecordingProgress;

// Wraps raw field text into a Problem so cases can be written as literal arrays.
Problem Slot(std::array<std::string, kFieldCount> fields) { return Problem{fields}; }

TEST(DrawOperators, PreparesSlotsAndKeepsMixedExercisesInComputationOrder) {
  const struct {
    const char* name;
    int operandCount;
    bool mixed;
  } cases[] = {{"two numbers", 2, false}, {"three numbers", 3, false}, {"mixed", 3, true}};
  for (const auto& c : cases) {
    WorksheetSettings settings;
    settings.operandCount = c.operandCount;
    settings.mixed = c.mixed;
    ProblemTable table(4000);
    RandomSource random(3);
    // The string is the pool of signs drawn from, here all four.
    DrawOperators(table, settings, "＋－×÷", random);
    std::map<std::string, int> firstSigns;
    int reordered = 0;
    for (const Problem& p : table) {
      ++firstSigns[p[kFirstSign]];
      EXPECT_EQ(p[kEquals], "=");
      EXPECT_EQ(p[kResult], "_");
      EXPECT_TRUE(p[kFirstNumber].empty() && p[kSecondNumber].empty() && p[kThirdNumber].empty());
      if (c.operandCount == 2) {
        EXPECT_TRUE(p[kSecondSign].empty()) << c.name;
      } else if (!c.mixed) {
        EXPECT_EQ(p[kSecondSign], p[kFirstSign]) << c.name;
      }
      // "*" marks a mixed exercise held in computation order, which occurs only for ×/÷ followed
      // by ＋/－; every other slot carries "_".
      if (p[kReorderMarker] == "*") {
        ++reordered;
        EXPECT_TRUE(p[kFirstSign] == kTimes || p[kFirstSign] == kDivide);
        EXPECT_TRUE(p[kSecondSign] == kPlus || p[kSecondSign] == kMinus);
      } else {
        EXPECT_EQ(p[kReorderMarker], "_");
      }
    }
    // Mixed: both draws uniform, so a quarter of the exercises are "＋/－ then ×/÷".
    EXPECT_NEAR(reordered, c.mixed ? 1000 : 0, 90) << c.name;
    if (!c.mixed) {
      for (const char* sign : {kPlus, kMinus, kTimes, kDivide}) {
        EXPECT_NEAR(firstSigns[sign], 1000, 90) << c.name << " " << sign;
      }
    }
    // One draw per slot picks the sign, and mixed exercises draw their second sign separately, so
    // 4000 slots cost 8000 draws.
    EXPECT_EQ(random.DrawCount(), c.mixed ? 8000u : 4000u) << c.name;
  }
}

struct EvaluationCase {
  const char* name;
  int operandCount;
  std::array<std::string, kFieldCount> before;
  std::array<std::string, kFieldCount> after;  // field 6: the value's text
  bool overflow;
};

TEST(EvaluateExercise, ComputesWithPrecedenceAndRestoresDisplayOrder) {
  // The marker "*" in the first case means the slot holds 3 × 4 − 20 in computation order.
  // Evaluation writes it back as 20 − 3 × 4, gives 8 and clears the marker. The second case is
  // reordered the same way, but 2 − 12 falls below zero and is out of range.
  const EvaluationCase cases[] = {
      {"x × y − z held in computation order",
       3,
       {"3", kTimes, "4", kMinus, "20", "=", "_", "*"},
       {"20", kMinus, "3", kTimes, "4", "=", "8", ""},
       false},
      {"reversed subtraction below zero",
       3,
       {"3", kTimes, "4", kMinus, "2", "=", "_", "*"},
       {"2", kMinus, "3", kTimes, "4", "=", "_", ""},
       true},
      {"x ÷ y ＋ z reordered",
       3,
       {"8", kDivide, "2", kPlus, "5", "=", "_", "*"},
       {"5", kPlus, "8", kDivide, "2", "=", "9", ""},
       false},
      {"× then ＋ left to right",
       3,
       {"6", kTimes, "5", kPlus, "7", "=", "_", "_"},
       {"6", kTimes, "5", kPlus, "7", "=", "37", "_"},
       false},
      {"remainder of the last division",
       3,
       {"24", kDivide, "4", kDivide, "4", "=", "_", "_"},
       {"24", kDivide, "4", kDivide, "4", "=", "1...2", "_"},
       false},
      {"two-number remainder",
       2,
       {"23", kDivide, "3", "", "", "=", "_", "_"},
       {"23", kDivide, "3", "", "", "=", "7...2", "_"},
       false},
      {"difference below zero",
       2,
       {"2", kMinus, "3", "", "", "=", "_", "_"},
       {"2", kMinus, "3", "", "", "=", "_", "_"},
       true},
      {"division by zero",
       2,
       {"5", kDivide, "0", "", "", "=", "_", "_"},
       {"5", kDivide, "0", "", "", "=", "_", "_"},
       true},
      {"negative first step skips the second",
       3,
       {"1", kMinus, "5", kPlus, "9", "=", "_", "_"},
       {"1", kMinus, "5", kPlus, "9", "=", "_", "_"},
       true},
      {"product beyond 64 bits",
       3,
       {"999999999", kTimes, "999999999", kTimes, "999999999", "=", "_", "_"},
       {"999999999", kTimes, "999999999", kTimes, "999999999", "=", "_", "_"},
       true},
      {"eighteen-digit product exactly",
       2,
       {"999999999", kTimes, "999999999", "", "", "=", "_", "_"},
       {"999999999", kTimes, "999999999", "", "", "=", "999999998000000001", "_"},
       false},
  };
  for (const EvaluationCase& c : cases) {
    Problem problem = Slot(c.before);
    const ExerciseValue value = EvaluateExercise(problem, c.operandCount);
    EXPECT_EQ(value.state == ExerciseValue::State::OutOfRange, c.overflow) << c.name;
    // The buffer keeps its result field; the value comes back typed.
    std::array<std::string, kFieldCount> fields = c.after;
    fields[kResult] = c.before[kResult];
    EXPECT_EQ(problem.fields, fields) << c.name;
    // An out-of-range value prints as "*"; otherwise it prints as the after array's field 6. For
    // example, 24 ÷ 4 ÷ 4 becomes 6 ÷ 4, written "1...2". 999999999² = 999999998000000001 still
    // fits in 64 bits, while the cube does not.
    EXPECT_EQ(ValueText(value), c.overflow ? "*" : c.after[kResult]) << c.name;
  }
}

TEST(EvaluateExercises, ReportsOverflowsWithoutFloodingTheUser) {
  WorksheetSettings settings;
  settings.operandCount = 3;
  settings.blankMode = BlankMode::First;
  ProblemTable table;
  table.push_back(Slot({"3", kTimes, "4", kMinus, "2", "=", "_", "*"}));
  for (int i = 0; i < 5; ++i) table.push_back(Slot({"1", kMinus, "2", kMinus, "0", "=", "_", "_"}));
  table.push_back(Slot({"1", kPlus, "2", kPlus, "3", "=", "_", "_"}));
  RecordingDialogs dialogs;
  RandomSource random(1);
  // Seven exercises: the first is the reordered 2 − 3 × 4, the next five compute 1 − 2 below zero,
  // and the last is 1 + 2 + 3.
  const EvaluationOutcome outcome = EvaluateExercises(table, settings, random, dialogs);

  // Overflow numbers count from 1 and cover all six failing exercises.
  EXPECT_EQ(outcome.overflowNumbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Only the first three overflows get their own dialog; the fourth dialog sums up the remaining 6
  // − 3 = 3.
  ASSERT_EQ(dialogs.shown.size(), 4u);
  // The first exercise is shown already reordered with its marker cleared, so only the result's
  // low line follows the equals sign.
  EXPECT_EQ(dialogs.shown[0].text, "第 1题.2－3×4=_ 计算溢出...！");
  EXPECT_EQ(dialogs.shown[0].title, "警告");
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
  // Fields 0 to 7 joined: the result's low line and the order marker's.
  EXPECT_EQ(dialogs.shown[2].text, "第 3题.1－2－0=__ 计算溢出...！");
  EXPECT_EQ(dialogs.shown[3].text, "另有3题计算溢出...！");
  ASSERT_EQ(outcome.exercises.size(), table.size());
  EXPECT_EQ(ValueText(outcome.exercises[0].value), "*");
  // Blank mode First puts the blank at number 0, and PartText reads the exercise in display order.
  EXPECT_EQ(outcome.exercises[0].blank, 0);
  EXPECT_EQ(PartText(outcome.exercises[0], kFirstNumber), "2");  // display order
  EXPECT_EQ(table[0][kReorderMarker], "");
  EXPECT_EQ(ValueText(outcome.exercises[6].value), "6");
  // The widest result text, "*" or "6", is one character.
  EXPECT_EQ(MeasureWidths(outcome.exercises).result, 1);
}

TEST(EvaluateExercises, MeasuresWidthsBeforeTheBlank) {
  WorksheetSettings settings;
  settings.blankMode = BlankMode::Calculation;
  ProblemTable table{Slot({"99", kTimes, "9", "", "", "=", "_", "_"}),
                     Slot({"7", kDivide, "2", "", "", "=", "_", "_"})};
  RecordingDialogs dialogs;
  RandomSource random(1);
  const EvaluationOutcome outcome = EvaluateExercises(table, settings, random, dialogs);
  ASSERT_EQ(outcome.exercises.size(), 2u);
  EXPECT_EQ(outcome.exercises[0].blank, kResultPlace);
  EXPECT_EQ(outcome.exercises[1].blank, kResultPlace);
  // The longest result is "3...1", although both results are blanks.
  DisplayWidths expected;
  // 99 takes two places, 9 and 2 take one, and there is no third number. The result width 5 comes
  // from "3...1" (7 ÷ 2), wider than 891.
  expected.numbers = {2, 1, 0};
  expected.signs = {1, 0};
  expected.result = 5;
  const DisplayWidths widths = MeasureWidths(outcome.exercises);
  EXPECT_EQ(widths, expected);
  // ExpressionWidth counts each number width once and each sign width twice: 2 + 2×1 + 1 for two
  // numbers, and 2 + 2 + 3 + 2 + 1 for the three-number widths below.
  EXPECT_EQ(ExpressionWidth(widths, 2), 2 + 2 + 1);
  DisplayWidths three;
  three.numbers = {2, 3, 1};
  three.signs = {1, 1};
  EXPECT_EQ(ExpressionWidth(three, 3), 2 + 2 + 3 + 2 + 1);
}

TEST(DrawBlankSlot, FixedPlacesAndRandomProbabilities) {
  RandomSource random(9);
  // The fixed modes return a set place, 3 for a calculation blank and 0 to 2 for the numbers,
  // without using the source.
  EXPECT_EQ(DrawBlankSlot(BlankMode::Calculation, 2, random), 3);
  EXPECT_EQ(DrawBlankSlot(BlankMode::First, 3, random), 0);
  EXPECT_EQ(DrawBlankSlot(BlankMode::Second, 3, random), 1);
  EXPECT_EQ(DrawBlankSlot(BlankMode::Third, 3, random), 2);
  EXPECT_EQ(random.DrawCount(), 0u);

  const struct {
    int operandCount;
    std::array<double, 4> probabilities;
  } cases[] = {{2, {3.0 / 8, 3.0 / 8, 0, 1.0 / 4}}, {3, {0.25, 0.25, 0.25, 0.25}}};
  for (const auto& c : cases) {
    std::array<int, 4> counts{};
    const int draws = 40'000;
    for (int i = 0; i < draws; ++i)
      ++counts[static_cast<std::size_t>(DrawBlankSlot(BlankMode::Random, c.operandCount, random))];
    for (std::size_t slot = 0; slot < 4; ++slot) {
      EXPECT_NEAR(static_cast<double>(counts[slot]) / draws, c.probabilities[slot], 0.01)
          << c.operandCount << " numbers, slot " << slot;
    }
  }
}

// Runs the checks with a throwaway dialog recorder. A refused description fails the test, but an
// empty RunDescription is still returned so the caller can go on.
RunDescription Describe(const WindowChoices& choices, WorksheetSettings& settings) {
  RecordingDialogs dialogs;
  auto description = DescribeAndCheck(choices, settings, dialogs);
  EXPECT_TRUE(description.has_value());
  return description.value_or(RunDescription{});
}

TEST(GenerateWorksheet, ReportsProgressAndHandsOverEverything) {
  WindowChoices choices;
  choices.countText = "25";
  WorksheetSettings settings = CaptureSettings(choices);
  const RunDescription description = Describe(choices, settings);
  RecordingDialogs dialogs;
  RecordingProgress progress;
  // Default choices with a count of 25 give one progress report per exercise, counting 1 to 25,
  // and no dialog.
  const GeneratedWorksheet sheet = GenerateWorksheet(settings, description, 5, dialogs, progress);
  std::vector<int> expected;
  for (int i = 1; i <= 25; ++i) expected.push_back(i);
  EXPECT_EQ(progress.counts, expected);
  EXPECT_EQ(sheet.exercises.size(), 25u);
  EXPECT_EQ(sheet.descriptionText, description.descriptionText);
  EXPECT_EQ(sheet.headerLine, HeaderLine());
  EXPECT_EQ(sheet.ratingLine, RatingLine());
  EXPECT_EQ(sheet.widths, MeasureWidths(sheet.exercises));
  // For two numbers the expression width is both number widths plus twice the first sign width.
  EXPECT_EQ(sheet.expressionWidth,
            2 * sheet.widths.signs[0] + sheet.widths.numbers[0] + sheet.widths.numbers[1]);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The blank draws come after every operand draw: a fixed blank place never changes which
// exercises are drawn, and the same seed gives the same table.
TEST(GenerateWorksheet, SeedDecidesTheExercisesWhateverTheBlankPlace) {
  WindowChoices choices;
  choices.subtract = choices.multiply = choices.divide = true;
  choices.operands = Operands::Three;
  choices.mixed = true;
  choices.addLimitText = choices.subLimitText = "100";
  const auto generate = [&](int blankIndex, std::uint64_t seed) {
    choices.blank = static_cast<BlankMode>(blankIndex);
    WorksheetSettings settings = CaptureSettings(choices);
    const RunDescription description = Describe(choices, settings);
    RecordingDialogs dialogs;
    NullProgress progress;
    return GenerateWorksheet(settings, description, seed, dialogs, progress).exercises;
  };
  // Calculation blanks the result, "第一填空" to "第三填空" the numbers 0, 1 and 2.
  const std::array<int, 4> blanked{kResultPlace, 0, 1, 2};
  std::array<std::vector<Exercise>, 4> tables;
  for (int mode = 0; mode < 4; ++mode) tables[static_cast<std::size_t>(mode)] = generate(mode, 77);
  for (std::size_t mode = 0; mode < 4; ++mode) {
    ASSERT_EQ(tables[mode].size(), tables[0].size());
    for (std::size_t i = 0; i < tables[0].size(); ++i) {
      EXPECT_EQ(tables[mode][i].blank, blanked[mode]) << i;
      Exercise unblanked = tables[mode][i];
      unblanked.blank = kResultPlace;
      // Setting the blank back to the result place must give exactly the calculation-mode
      // exercise, so the blank place cannot have changed any operand draw.
      EXPECT_EQ(unblanked, tables[0][i]) << i << " mode " << mode;
    }
  }
  // With blank index 4, the same seed twice must give equal tables, and seeds 77 and 78 different
  // ones.
  EXPECT_EQ(generate(4, 77), generate(4, 77));
  EXPECT_NE(generate(4, 77), generate(4, 78));
}

TEST(GenerateWorksheet, ThreeNumberSubtractionWithLimitOneNeverOverflows) {
  WindowChoices choices;
  choices.add = false;
  choices.subtract = true;
  choices.operands = Operands::Three;
  choices.subLimitText = "1";
  choices.countText = "1000";
  WorksheetSettings settings = CaptureSettings(choices);
  const RunDescription description = Describe(choices, settings);
  RecordingDialogs dialogs;
  NullProgress progress;
  // With a subtraction limit of 1 over three numbers, every first number comes out as 1 and no
  // exercise overflows or raises a dialog.
  const GeneratedWorksheet sheet = GenerateWorksheet(settings, description, 1, dialogs, progress);
  EXPECT_TRUE(sheet.overflowNumbers.empty());
  EXPECT_TRUE(dialogs.shown.empty());
  for (const Exercise& exercise : sheet.exercises) EXPECT_EQ(NumberText(exercise.numbers[0]), "1");
}

// DescribeAndCheck refuses these digit counts; a caller that skips it must still get a run
// that ends, with digit counts brought into range, not a search that never finds a divisor.
TEST(GenerateWorksheet, DigitCountsThatSkippedTheChecksAreBroughtIntoRange) {
  WorksheetSettings settings;
  settings.add = false;
  settings.divide = true;
  settings.div.first = 0;
  settings.div.second = 3;
  settings.problemCount = 50;
  RecordingDialogs dialogs;
  NullProgress progress;
  // The settings skip CaptureSettings and DescribeAndCheck. The run brings dividend digits 0 and
  // divisor digits 3 to 1 each and returns the adjusted settings with the sheet.
  const GeneratedWorksheet sheet =
      GenerateWorksheet(settings, RunDescription{kDivide, ""}, 3, dialogs, progress);
  EXPECT_EQ(sheet.settings.div.first, 1);
  EXPECT_EQ(sheet.settings.div.second, 1);
  for (const Exercise& exercise : sheet.exercises) {
    const std::string dividend = NumberText(exercise.numbers[0]);
    // The one-digit composites are just 4, 6, 8 and 9.
    EXPECT_TRUE(dividend == "4" || dividend == "6" || dividend == "8" || dividend == "9");
    EXPECT_EQ(NumberText(exercise.numbers[1]).size(), 1u);
  }
}

}  // namespace
}  // namespace tandrel
