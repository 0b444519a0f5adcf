/*
 * Checks the text that describes a worksheet before a run, and the questions and refusals shown on
 * the way. Describe captures settings from a set of choices and passes both to DescribeAndCheck,
 * with dialogs that record each message and give one reply to every question. A description comes
 * back only when nothing is refused and each question is answered yes. A refusal shows one
 * critical error and gives no description. The last test checks how a number is written with room
 * for its sign.
 */
#include "generation/Description.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "generation/Generation.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using test_support::RecordingDialogs;

// Holds what one Start attempt leaves: the description if any, the settings as DescribeAndCheck
// left them, and every dialog shown or asked.
struct StartAttempt {
  std::optional<RunDescription> description;
  WorksheetSettings settings;
  RecordingDialogs dialogs;
};

// Settings are captured from the same choices before the check. answer is given to every question,
// so false stops at the first question.
StartAttempt Describe(const std::function<void(WindowChoices&)>& choose, bool answer = true) {
  WindowChoices choices;
  choose(choices);
  StartAttempt run{std::nullopt, CaptureSettings(choices), RecordingDialogs(answer)};
  run.description = DescribeAndCheck(choices, run.settings, run.dialogs);
  return run;
}

struct DescriptionCase {
  const char* name;
  std::function<void(WindowChoices&)> choose;
  const char* text;
};

TEST(DescribeAndCheck, DescribesTheWorksheet) {
  // Default choices describe two-number addition within 20 without carry, set out as 计算题, and each
  // case changes only what it names. One-digit addition writes no limit, and division of either
  // kind writes no kind.
  const DescriptionCase cases[] = {
      {"addition with carry",
       [](WindowChoices& c) {
         c.carry = CarryMode::Carry;
         c.addLimitText = "100";
       },
       "二个数运算：加法(100以内有进位加法),计算题"},
      {"addition and subtraction, three numbers",
       [](WindowChoices& c) {
         c.subtract = true;
         c.operands = Operands::Three;
         c.carry = CarryMode::Carry;
         c.borrow = BorrowMode::Borrow;
         c.addLimitText = c.subLimitText = "100";
         c.blank = BlankMode::First;
       },
       "三个数运算：加法(100以内有进位加法)、减法(100以内有退位减法),第一填空"},
      {"one-digit addition has no limit", [](WindowChoices& c) { c.carry = CarryMode::OneDigit; },
       "二个数运算：加法(一位数加法),计算题"},
      {"division with remainder, random blank",
       [](WindowChoices& c) {
         c.add = false;
         c.divide = true;
         c.div.first = "2";
         c.division = DivisionMode::Remainder;
         c.blank = BlankMode::Random;
       },
       "二个数运算：除法(2位数除以1位数,有余数),随机填空"},
      {"division of either kind names no kind",
       [](WindowChoices& c) {
         c.add = false;
         c.divide = true;
         c.div.first = "2";
         c.division = DivisionMode::Either;
       },
       "二个数运算：除法(2位数除以1位数),计算题"},
      {"random multiplication",
       [](WindowChoices& c) {
         c.add = false;
         c.multiply = true;
         c.mul.random = true;
         c.mul.randomDigits = 5;
       },
       "二个数运算：乘法(随机5位数以内相乘),计算题"},
      {"mixed with the addition limit at 50",
       [](WindowChoices& c) {
         c.multiply = true;
         c.operands = Operands::Three;
         c.mixed = true;
         c.carry = CarryMode::Carry;
         c.addLimitText = "50";
       },
       "三个数混合运算：加法(50以内有进位加法)、乘法(1位数乘以1位数),计算题"},
  };
  for (const DescriptionCase& c : cases) {
    const StartAttempt run = Describe(c.choose);
    ASSERT_TRUE(run.description.has_value()) << c.name;
    EXPECT_EQ(run.description->descriptionText, c.text) << c.name;
    // None of these cases shows or asks anything, including the mixed case with its addition limit
    // at 50.
    EXPECT_TRUE(run.dialogs.shown.empty()) << c.name;
    EXPECT_TRUE(run.dialogs.asked.empty()) << c.name;
  }
}

TEST(DescribeAndCheck, TakesTheOperatorSetAndTheSettings) {
  const StartAttempt run = Describe([](WindowChoices& c) {
    c.subtract = c.multiply = c.divide = true;
    c.mul.first = "3";
    c.mul.second = "2";
    c.div.first = "3";
    c.division = DivisionMode::Either;
    c.blank = BlankMode::Second;
    c.exportKind = ExportKind::Text;
  });
  ASSERT_TRUE(run.description.has_value());
  EXPECT_EQ(run.description->operatorSet, "＋－×÷");
  EXPECT_EQ(run.settings.mul.first, 3);
  EXPECT_EQ(run.settings.mul.second, 2);
  EXPECT_EQ(run.settings.div.first, 3);
  // div.second was never set and reads 1.
  EXPECT_EQ(run.settings.div.second, 1);
  EXPECT_EQ(run.settings.divMode, DivisionMode::Either);
  EXPECT_EQ(run.settings.blankMode, BlankMode::Second);
  EXPECT_EQ(run.settings.exportKind, ExportKind::Text);
}

TEST(DescribeAndCheck, WithoutASelectedFormTheBlankModeStays) {
  WindowChoices choices;
  choices.blank = std::nullopt;
  WorksheetSettings settings = CaptureSettings(choices);
  // Set after capture, so 随机填空 can reach the description only through the settings, not through
  // the choices.
  settings.blankMode = BlankMode::Random;
  RecordingDialogs dialogs;
  const auto description = DescribeAndCheck(choices, settings, dialogs);
  ASSERT_TRUE(description.has_value());
  EXPECT_EQ(settings.blankMode, BlankMode::Random);
  EXPECT_EQ(description->descriptionText, "二个数运算：加法(20以内无进位加法),随机填空");
}

TEST(DescribeAndCheck, QuestionsOfMixedExercises) {
  const auto mixedAddSubMul = [](WindowChoices& c) {
    c.subtract = c.multiply = true;
    c.operands = Operands::Three;
    c.mixed = true;
    c.carry = CarryMode::Carry;
  };
  StartAttempt accepted = Describe(mixedAddSubMul);
  ASSERT_TRUE(accepted.description.has_value());
  // This mix asks two questions: one on the addition range, which quotes 20, and then the
  // subtraction one.
  ASSERT_EQ(accepted.dialogs.asked.size(), 2u);
  EXPECT_EQ(accepted.dialogs.asked[0].text,
            "参与混合运算时，被加数或加数将在 20内产生，是否继续？");
  EXPECT_EQ(accepted.dialogs.asked[0].title, "提示");
  EXPECT_EQ(accepted.dialogs.asked[0].icon, MessageIcon::Question);
  EXPECT_EQ(accepted.dialogs.asked[1].text, kMixedSubtractionText);
  // Inside a mix, addition and subtraction are described without their limits.
  EXPECT_EQ(accepted.description->descriptionText,
            "三个数混合运算：加法(有进位加法)、减法(无退位减法)、乘法(1位数乘以1位数),计算题");

  // Answering no to the first question ends the check there, so the second question is never
  // asked.
  const StartAttempt cancelled = Describe(mixedAddSubMul, false);
  EXPECT_FALSE(cancelled.description.has_value());
  EXPECT_EQ(cancelled.dialogs.asked.size(), 1u);

  // The question quotes the box, not the limit that fell back.
  const StartAttempt zero = Describe([&](WindowChoices& c) {
    mixedAddSubMul(c);
    c.addLimitText = "0";
  });
  EXPECT_EQ(zero.dialogs.asked[0].text, "参与混合运算时，被加数或加数将在 0内产生，是否继续？");
  EXPECT_EQ(zero.description->descriptionText,
            "三个数混合运算：加法(有进位加法)、减法(无退位减法)、乘法(1位数乘以1位数),计算题");
}

struct RefusalCase {
  const char* name;
  std::function<void(WindowChoices&)> choose;
  std::string text;
};

TEST(DescribeAndCheck, RefusesUnsupportedCombinations) {
  const auto mixed = [](WindowChoices& c) {
    c.operands = Operands::Three;
    c.mixed = true;
    c.addLimitText = c.subLimitText = "100";
  };
  // The refusals cover a dividend shorter than its divisor, a mix of one operation, a mix with any
  // division that may leave a remainder, random multiplication mixed with fixed-digit division, a
  // product of more than 18 digits, and a digit bound outside its range.
  const RefusalCase cases[] = {
      {"dividend shorter than divisor",
       [](WindowChoices& c) {
         c.divide = true;
         c.div.second = "2";
       },
       std::string(kDividendBelowDivisorText)},
      {"mixed with one operation", mixed, std::string(kMixedNeedsTwoText)},
      {"mixed with remainder division",
       [&](WindowChoices& c) {
         mixed(c);
         c.divide = true;
         c.division = DivisionMode::Remainder;
       },
       std::string(kMixedRemainderText)},
      {"mixed with either division",
       [&](WindowChoices& c) {
         mixed(c);
         c.divide = true;
         c.division = DivisionMode::Either;
       },
       std::string(kMixedRemainderText)},
      {"mixed random multiplication with fixed division",
       [&](WindowChoices& c) {
         mixed(c);
         c.add = false;
         c.multiply = c.divide = true;
         c.mul.random = true;
       },
       std::string(kMixedDigitsText)},
      {"nine by nine by nine digits",
       [](WindowChoices& c) {
         c.multiply = true;
         c.operands = Operands::Three;
         c.mul.first = c.mul.second = "9";
       },
       ProductTooLargeText(9, 9, 9)},
      {"seven by six by six digits",
       [](WindowChoices& c) {
         // With three numbers the third factor takes the second box's digits: 7 + 6 + 6 = 19
         // digits, one more than the 18 that three six-digit factors reach.
         c.multiply = true;
         c.operands = Operands::Three;
         c.mul.first = "7";
         c.mul.second = "6";
       },
       ProductTooLargeText(7, 6, 6)},
      {"random seven-digit factors, three numbers",
       [](WindowChoices& c) {
         // Random factors all take the random bound: 7 + 7 + 7 = 21 digits.
         c.multiply = true;
         c.operands = Operands::Three;
         c.mul.random = true;
         c.mul.randomDigits = 7;
       },
       ProductTooLargeText(7, 7, 7)},
      {"digit box 0",
       [](WindowChoices& c) {
         // A digit box of 0 and a random bound of 12 are both outside the allowed digits and draw
         // the same refusal text.
         c.multiply = true;
         c.mul.first = "0";
       },
       std::string(kDigitRangeText)},
      {"random division bound 12",
       [](WindowChoices& c) {
         c.divide = c.div.random = true;
         c.div.randomDigits = 12;
       },
       std::string(kDigitRangeText)},
  };
  for (const RefusalCase& c : cases) {
    const StartAttempt run = Describe(c.choose);
    EXPECT_FALSE(run.description.has_value()) << c.name;
    // Each refusal shows exactly one error dialog.
    ASSERT_EQ(run.dialogs.shown.size(), 1u) << c.name;
    EXPECT_EQ(run.dialogs.shown[0].text, c.text) << c.name;
    EXPECT_EQ(run.dialogs.shown[0].title, "错误") << c.name;
    EXPECT_EQ(run.dialogs.shown[0].icon, MessageIcon::Critical) << c.name;
  }
}

TEST(DescribeAndCheck, AcceptsTheLimitsOfTheRefusals) {
  const std::function<void(WindowChoices&)> accepted[] = {
      // Random division has no divisor digits, so check 6 passes.
      [](WindowChoices& c) {
        c.operands = Operands::Three;
        c.mixed = true;
        c.add = false;
        c.multiply = c.divide = c.mul.random = c.div.random = true;
      },
      // 18 digits at most: (10^6 − 1)^3 fits 64 bits.
      [](WindowChoices& c) {
        c.multiply = true;
        c.operands = Operands::Three;
        c.mul.first = c.mul.second = "6";
      },
      // Two numbers never multiply three factors.
      [](WindowChoices& c) {
        c.multiply = true;
        c.mul.first = c.mul.second = "9";
      },
  };
  for (const auto& choose : accepted) {
    const StartAttempt run = Describe(choose);
    // Each case at the limit passes without an error; any question it raises is answered yes.
    EXPECT_TRUE(run.description.has_value());
    EXPECT_TRUE(run.dialogs.shown.empty());
  }
}

// A non-negative number gets a space where the minus would go, so 20 and −3 take their places
// alike; 2.5 is written without trailing zeros.
TEST(SignedNumberText, WritesASignPosition) {
  EXPECT_EQ(SignedNumberText(20), " 20");
  EXPECT_EQ(SignedNumberText(2.5), " 2.5");
  EXPECT_EQ(SignedNumberText(-3), "-3");
}

}  // namespace
}  // namespace tandrel
