#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generation/Generation.h"

namespace tandrel {
namespace {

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
  EXPECT_EQ(settings.operandCount, 2);
  EXPECT_FALSE(settings.mixed);
  EXPECT_EQ(settings.mul.first, 2);
  EXPECT_EQ(settings.div.first, 0);  // division is not ticked
  EXPECT_EQ(settings.mulBoxes.first, 2);
  EXPECT_EQ(settings.lowestOperand, 1);

  choices.operands = Operands::Three;
  settings = CaptureSettings(choices);
  EXPECT_EQ(settings.operandCount, 3);
  EXPECT_TRUE(settings.mixed);
}

}  // namespace
}  // namespace tandrel
