/*
 * Checks how the window's boxes become worksheet settings and when Start may go ahead. Each box
 * reads its text as a number, rounding halves to even and taking the leading number from text that
 * runs on. An out-of-range result falls back to the box's own default. The count box has one
 * fallback when it is left and another when Start reads it, and the run takes the one applied on
 * leaving.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generation/BoxLimits.h"
#include "generation/Generation.h"
#include "generation/StartRule.h"

namespace tandrel {
namespace {

// set changes default choices; get picks the one field the case checks, so every case can share
// one loop.
struct FallbackCase {
  const char* name;
  std::function<void(WindowChoices&)> set;
  std::function<int(const WorksheetSettings&)> get;
  int expected;
};

TEST(CaptureSettings, ReadsTheBoxesWithTheirFallbacks) {
  const auto count = [](const WorksheetSettings& s) { return s.problemCount; };
  const auto perRow = [](const WorksheetSettings& s) { return s.perRow; };
  const auto addLimit = [](const WorksheetSettings& s) { return s.addLimit; };
  const auto subLimit = [](const WorksheetSettings& s) { return s.subLimit; };
  // Count falls back to 100 outside 1 to 1000, per row to 4 outside 1 to 10, the addition limit to
  // 20 at 0 or above 100, and the subtraction limit to 10 when 0 or empty. Halves round to even:
  // 2.5 gives 2 and 3.5 gives 4.
  const FallbackCase cases[] = {
      {"count 0", [](WindowChoices& c) { c.countText = "0"; }, count, 100},
      {"count 1000", [](WindowChoices& c) { c.countText = "1000"; }, count, 1000},
      {"count 1001", [](WindowChoices& c) { c.countText = "1001"; }, count, 100},
      {"count negative", [](WindowChoices& c) { c.countText = "-5"; }, count, 100},
      {"count beyond 16 bits", [](WindowChoices& c) { c.countText = "70000"; }, count, 100},
      {"per row 0", [](WindowChoices& c) { c.perRowText = "0"; }, perRow, 4},
      {"per row 11", [](WindowChoices& c) { c.perRowText = "11"; }, perRow, 4},
      {"per row 10", [](WindowChoices& c) { c.perRowText = "10"; }, perRow, 10},
      {"add limit 0", [](WindowChoices& c) { c.addLimitText = "0"; }, addLimit, 20},
      {"add limit 101", [](WindowChoices& c) { c.addLimitText = "101"; }, addLimit, 20},
      {"add limit 12abc", [](WindowChoices& c) { c.addLimitText = "12abc"; }, addLimit, 12},
      {"add limit 2.5", [](WindowChoices& c) { c.addLimitText = "2.5"; }, addLimit, 2},
      {"add limit 3.5", [](WindowChoices& c) { c.addLimitText = "3.5"; }, addLimit, 4},
      {"sub limit 0", [](WindowChoices& c) { c.subLimitText = "0"; }, subLimit, 10},
      {"sub limit empty", [](WindowChoices& c) { c.subLimitText = ""; }, subLimit, 10},
      {"sub limit 100", [](WindowChoices& c) { c.subLimitText = "100"; }, subLimit, 100},
  };
  for (const FallbackCase& c : cases) {
    WindowChoices choices;
    c.set(choices);
    EXPECT_EQ(c.get(CaptureSettings(choices)), c.expected) << c.name;
  }
}

TEST(CaptureSettings, MixedNeedsThreeNumbersAndOnlyTickedOperationsTakeTheirDigits) {
  WindowChoices choices;
  choices.mixed = true;
  choices.multiply = true;
  choices.mul.first = "2";
  choices.operands = Operands::Two;
  WorksheetSettings settings = CaptureSettings(choices);
  // Mixed with two numbers is dropped rather than refused; it holds once three are chosen, as
  // below.
  EXPECT_EQ(settings.operandCount, 2);
  EXPECT_FALSE(settings.mixed);
  EXPECT_EQ(settings.mul.first, 2);
  // Multiplication is ticked, so its digits appear in both mul and mulBoxes.
  EXPECT_EQ(settings.div.first, 0);  // division is not ticked
  EXPECT_EQ(settings.mulBoxes.first, 2);
  EXPECT_EQ(settings.lowestOperand, 1);

  choices.operands = Operands::Three;
  settings = CaptureSettings(choices);
  EXPECT_EQ(settings.operandCount, 3);
  EXPECT_TRUE(settings.mixed);
}

// The count box read at Start after its leaving check, as the window's Start reads it: the two
// fallbacks differ, and the run's count is the leaving one's.
TEST(ExerciseCount, LeavesTheCountBoxBeforeStartReadsIt) {
  struct Case {
    const char* text;
    const char* leftAs;
    int atStart;  // the box found holding the text at Start
    int count;
  };
  // An out-of-range or empty box is rewritten to 1000 when it is left, while the same text read at
  // Start falls back to 100. "0100" is kept as written and reads as 100.
  const Case cases[] = {
      {"0", "1000", 100, 1000},    {"-5", "1000", 100, 1000},    {"", "1000", 100, 1000},
      {"1001", "1000", 100, 1000}, {"70000", "1000", 100, 1000}, {"25", "25", 25, 25},
      {"0100", "0100", 100, 100},  {"1000", "1000", 1000, 1000}, {"1", "1", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOnLeaving(c.text, kCountBox), c.leftAs) << c.text;
    EXPECT_EQ(ValueAtStart(c.text, kCountBox), c.atStart) << c.text;
    EXPECT_EQ(ExerciseCount(c.text), c.count) << c.text;
    WindowChoices choices;
    choices.countText = c.text;
    // In every row, the count captured through ChoicesAtStart matches ExerciseCount.
    EXPECT_EQ(CaptureSettings(ChoicesAtStart(choices)).problemCount, c.count) << c.text;
  }
}

TEST(StartAllowed, NeedsAnOperationAndADividendNoShorterThanItsDivisor) {
  struct Case {
    const char* what;
    std::function<void(WindowChoices&)> set;
    const char* reason;
  };
  // The start-up choices pass, so some operation is ticked by default. The dividend check applies
  // even while division is unticked.
  const Case cases[] = {
      {"the start-up choices", [](WindowChoices&) {}, ""},
      {"no operation", [](WindowChoices& c) { c.add = false; }, "无法开始：没有选择运算"},
      {"division alone", [](WindowChoices& c) { c.add = false, c.divide = true; }, ""},
      {"dividend shorter, division unticked",
       [](WindowChoices& c) { c.div.first = "1", c.div.second = "2"; },
       "无法开始：被除数的位数（1）小于除数的位数（2）"},
      {"dividend as long as the divisor",
       [](WindowChoices& c) { c.divide = true, c.div.first = "2", c.div.second = "2"; }, ""},
  };
  for (const Case& c : cases) {
    WindowChoices choices;
    c.set(choices);
    const Status allowed = StartAllowed(choices);
    EXPECT_EQ(allowed.ok(), std::string(c.reason).empty()) << c.what;
    EXPECT_EQ(allowed.reason(), c.reason) << c.what;
  }
}

}  // namespace
}  // namespace tandrel
