/*
 * Tests the window model's number boxes and spin buttons through WindowModel alone, with
 * RecordingDialogs catching every message. The tests cover the keys the exercise-count box
 * accepts, read-only boxes, Enter moving focus, and tab order. They also cover the check the count
 * gets when focus leaves it, the borrowing check when the subtraction limit box loses focus, and
 * the ends of the spin ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingDialogs.h"
#include "ui/model/WindowModel.h"

namespace tandrel {
namespace {

using enum Control;
using test_support::RecordingDialogs;

// Each test gets a fresh model with default choices, and its messages are collected in m_dialogs
// for checking.
class NumberBoxes : public ::testing::Test {
 protected:
  RecordingDialogs m_dialogs;
  WindowModel m_model{m_dialogs};
};

TEST_F(NumberBoxes, ExerciseCountTakesOnlyDigitsMinusAndBackspace) {
  struct Row {
    std::string typed;
    std::string shown;
  };
  // "\b" acts as backspace, so "12\b3" deletes the 2 and reads 13. Letters, dots, spaces, plus
  // signs and "e" are dropped, while a minus is kept.
  const std::vector<Row> rows{
      {"250", "250"}, {"1a2B", "12"}, {"-5", "-5"}, {"12\b3", "13"}, {"1.5 +e", "15"}, {"\b\b", ""},
  };
  ASSERT_TRUE(m_model.MoveFocus(CountBox));
  for (const Row& row : rows) {
    // The box is emptied before each row so that rows do not build on one another.
    ASSERT_TRUE(m_model.EditText(CountBox, ""));
    m_model.TypeText(row.typed);
    EXPECT_EQ(m_model.Text(CountBox), row.shown) << "typed: " << row.typed;
    EXPECT_EQ(m_model.Focus(), CountBox);
  }
}

TEST_F(NumberBoxes, FilterTellsAViewWhichKeysPass) {
  ASSERT_TRUE(m_model.MoveFocus(CountBox));
  for (const int key : {int{'0'}, int{'9'}, int{'-'}, kBackspaceKey})
    EXPECT_TRUE(m_model.FilterKey(key)) << key;
  for (const int key : {'a', '+', '.', ' ', '\t'}) EXPECT_FALSE(m_model.FilterKey(key)) << key;
  EXPECT_EQ(m_model.Focus(), CountBox);
}

TEST_F(NumberBoxes, ReadOnlyBoxesIgnoreTyping) {
  ASSERT_TRUE(m_model.MoveFocus(PerRowBox));
  m_model.TypeText("9");
  // The per-row box keeps its default of 4.
  EXPECT_EQ(m_model.Text(PerRowBox), "4");
}

TEST_F(NumberBoxes, EnterMovesOnAndAddsNothing) {
  ASSERT_TRUE(m_model.ClickCheckBox(SubtractionCheck));
  struct Row {
    Control box;
    Control next;
  };
  // Subtraction was ticked first so that the subtraction limit box and its list can take focus in
  // the last row.
  for (const Row& row : {Row{CountBox, PerRowBox}, Row{PerRowBox, RenumberCheck},
                         Row{AddLimitBox, CarryList}, Row{SubLimitBox, BorrowList}}) {
    ASSERT_TRUE(m_model.MoveFocus(row.box));
    const std::string before = m_model.Text(row.box);
    // FilterKey rejects Enter, so the key moves focus instead of being typed into the box.
    EXPECT_FALSE(m_model.FilterKey(kEnterKey));
    EXPECT_EQ(m_model.Focus(), row.next) << ControlName(row.box);
    EXPECT_EQ(m_model.Text(row.box), before) << ControlName(row.box);
  }
  ASSERT_TRUE(m_model.MoveFocus(CountBox));
  m_model.TypeText("7\r");
  EXPECT_EQ(m_model.Text(CountBox), "1000");  // "1007" was checked on leaving
  EXPECT_EQ(m_model.Focus(), PerRowBox);
}

TEST_F(NumberBoxes, TabOrderSkipsUnusableControlsAndWraps) {
  struct Row {
    Control from;
    Control next;
  };
  const std::vector<Row> rows{
      {AdditionCheck, AddLimitBox},
      {OperandCountList, CalculationOption},   // mixed is disabled with two numbers
      {SecondBlankOption, RandomBlankOption},  // the third blank too
      {ExitButton, MultiplicationCheck},       // multiplication's boxes are disabled
      {CountSpin, PresetList},                 // then the controls added later
      {PresetList, NoRepeatCheck},             // saving presets is not offered here
      {NoRepeatCheck, AdditionCheck},          // wraps around
  };
  for (const Row& row : rows) {
    EXPECT_EQ(m_model.NextInTabOrder(row.from), row.next) << ControlName(row.from);
  }
}

TEST_F(NumberBoxes, LeavingTheExerciseCountFallsBackTo1000) {
  struct Row {
    std::string typed;
    std::string left;
  };
  // Values below 1 or above 1000, an empty box and a lone minus all become 1000. A valid count
  // keeps its text as typed, leading zeros included.
  const std::vector<Row> rows{
      {"-5", "1000"},   {"0", "1000"},    {"", "1000"}, {"-", "1000"},
      {"1001", "1000"}, {"1000", "1000"}, {"1", "1"},   {"007", "007"},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(m_model.MoveFocus(CountBox));
    ASSERT_TRUE(m_model.EditText(CountBox, ""));
    m_model.TypeText(row.typed);
    // Moving focus to another control is what runs the check.
    ASSERT_TRUE(m_model.MoveFocus(RenumberCheck));
    EXPECT_EQ(m_model.Text(CountBox), row.left) << "typed: " << row.typed;
  }
}

TEST_F(NumberBoxes, LeavingTheSubtractionLimitChecksBorrowingAgain) {
  ASSERT_TRUE(m_model.ClickCheckBox(SubtractionCheck));
  ASSERT_TRUE(m_model.SpinUp(SubLimitSpin));
  ASSERT_TRUE(m_model.SelectEntry(BorrowList, 1));
  ASSERT_TRUE(m_model.SpinDown(SubLimitSpin));  // spinning alone checks nothing
  ASSERT_EQ(m_model.SelectedIndex(BorrowList), 1);
  ASSERT_TRUE(m_dialogs.shown.empty());

  // Entering and then leaving the limit box runs the check. The limit is back where it started
  // after one spin up and one spin down, so borrowing falls back to entry 0 with one message.
  ASSERT_TRUE(m_model.MoveFocus(SubLimitBox));
  ASSERT_TRUE(m_model.MoveFocus(BorrowList));
  EXPECT_EQ(m_model.SelectedIndex(BorrowList), 0);
  EXPECT_EQ(m_dialogs.ShownTexts(), std::vector<std::string>{"10以内无法做有退位减法...！"});
}

TEST(SpinButtons, StopAtTheEndsOfTheirRanges) {
  struct Row {
    Control spinButton;
    std::string top;
  };
  const std::vector<Row> rows{
      {CountSpin, "1000"},   {PerRowSpin, "10"},    {AddLimitSpin, "100"}, {SubLimitSpin, "100"},
      {MulDigits1Spin, "9"}, {MulDigits2Spin, "3"}, {DivDigits1Spin, "3"}, {DivDigits2Spin, "2"},
  };
  RecordingDialogs dialogs;
  // The multiplication and division digit spins take their tops from these options, 9 and 3 and
  // then 3 and 2. Ticking the three operations makes every spin usable.
  WindowModel model(dialogs, {.mul = {.randomDigits = 3, .first = 9, .second = 3},
                              .div = {.randomDigits = 3, .first = 3, .second = 2}});
  for (const Control operation : {SubtractionCheck, MultiplicationCheck, DivisionCheck}) {
    ASSERT_TRUE(model.ClickCheckBox(operation));
  }
  for (const Row& row : rows) {
    const Control box = *BuddyOf(row.spinButton);
    // 5000 is held to the top of the range and a further SpinUp stays there. From 2, two SpinDowns
    // stop at 1.
    ASSERT_TRUE(model.SetSpinValue(row.spinButton, 5000));
    EXPECT_EQ(model.Text(box), row.top) << ControlName(box);
    ASSERT_TRUE(model.SpinUp(row.spinButton));
    EXPECT_EQ(model.Text(box), row.top) << ControlName(box);
    ASSERT_TRUE(model.SetSpinValue(row.spinButton, 2));
    ASSERT_TRUE(model.SpinDown(row.spinButton));
    ASSERT_TRUE(model.SpinDown(row.spinButton));
    EXPECT_EQ(model.Text(box), "1") << ControlName(box);
  }
}

TEST(SpinButtons, CountOnFromATypedExerciseCount) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.EditText(CountBox, "57"));
  // Spinning counts on from the typed text, so 57 becomes 58. A typed 4000 is first held to the
  // top of 1000 and then stepped down to 999.
  ASSERT_TRUE(model.SpinUp(CountSpin));
  EXPECT_EQ(model.Text(CountBox), "58");
  ASSERT_TRUE(model.EditText(CountBox, "4000"));
  ASSERT_TRUE(model.SpinDown(CountSpin));
  EXPECT_EQ(model.Text(CountBox), "999");
}

}  // namespace
}  // namespace tandrel
