/*
 * Drives WindowModel through the calls a view makes (clicks, list selections, spins, text edits,
 * focus moves) and checks the state it reports per control: enabled, ticked, text, selection,
 * caption, tool tip and visibility. Warnings go to a RecordingDialogs, so each test sees which
 * dialogs came up and in what order. Table-driven suites replay short click sequences and check
 * only the controls they name, while other tests snapshot every control from AllControls before
 * and after a change, to prove either that nothing else moved or that a WindowModelListener heard
 * of each change.
 */
#include "ui/model/WindowModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using enum Control;
using test_support::RecordingDialogs;

// What one Expect checks: Enabled and Disabled go through IsEnabled, Ticked and Unticked through
// IsChecked, which also covers option buttons.
enum class Is { Enabled, Disabled, Ticked, Unticked };

struct Expect {
  Control control;
  Is is;
};

// Checks each expectation with EXPECT rather than ASSERT, so one run reports every mismatch, each
// named by ControlName.
void CheckStates(const WindowModel& model, const std::vector<Expect>& expected) {
  for (const auto& [control, is] : expected) {
    const std::string name(ControlName(control));
    switch (is) {
      case Is::Enabled:
        EXPECT_TRUE(model.IsEnabled(control)) << name << " should be enabled";
        break;
      case Is::Disabled:
        EXPECT_FALSE(model.IsEnabled(control)) << name << " should be disabled";
        break;
      case Is::Ticked:
        EXPECT_TRUE(model.IsChecked(control)) << name << " should be ticked or selected";
        break;
      case Is::Unticked:
        EXPECT_FALSE(model.IsChecked(control)) << name << " should not be ticked or selected";
        break;
    }
  }
}

TEST(StartUp, ShowsTheStartStateOfEveryControl) {
  RecordingDialogs dialogs;
  const WindowModel model(dialogs);

  const std::vector<std::pair<Control, std::string>> texts{
      {CountBox, "100"},    {PerRowBox, "4"},     {AddLimitBox, "20"},  {SubLimitBox, "10"},
      {MulDigits1Box, "1"}, {MulDigits2Box, "1"}, {DivDigits1Box, "1"}, {DivDigits2Box, "1"},
  };
  for (const auto& [box, text] : texts) EXPECT_EQ(model.Text(box), text) << ControlName(box);

  // A control may appear twice, once for whether it is enabled and once for whether it is ticked.
  CheckStates(model, {
                         {AdditionCheck, Is::Ticked},        {AdditionCheck, Is::Enabled},
                         {AddLimitBox, Is::Enabled},         {AddLimitSpin, Is::Enabled},
                         {AddLimitLabel, Is::Enabled},       {CarryList, Is::Enabled},
                         {SubtractionCheck, Is::Unticked},   {SubLimitBox, Is::Disabled},
                         {SubLimitSpin, Is::Disabled},       {SubLimitLabel, Is::Disabled},
                         {BorrowList, Is::Disabled},         {MultiplicationCheck, Is::Unticked},
                         {MulDigits1Box, Is::Disabled},      {MulDigits1Spin, Is::Disabled},
                         {MulTimesLabel, Is::Disabled},      {MulDigits2Box, Is::Disabled},
                         {MulDigits2Spin, Is::Disabled},     {MulDigitsLabel, Is::Disabled},
                         {MulRandomCheck, Is::Disabled},     {MulRandomCheck, Is::Unticked},
                         {DivisionCheck, Is::Unticked},      {DivDigits1Box, Is::Disabled},
                         {DivDigits1Spin, Is::Disabled},     {DivByLabel, Is::Disabled},
                         {DivDigits2Box, Is::Disabled},      {DivDigits2Spin, Is::Disabled},
                         {DivDigitsLabel, Is::Disabled},     {DivRandomCheck, Is::Disabled},
                         {DivRandomCheck, Is::Unticked},     {DivisionModeList, Is::Disabled},
                         {MixedCheck, Is::Unticked},         {MixedCheck, Is::Disabled},
                         {CalculationOption, Is::Ticked},    {FirstBlankOption, Is::Enabled},
                         {SecondBlankOption, Is::Enabled},   {ThirdBlankOption, Is::Disabled},
                         {RandomBlankOption, Is::Enabled},   {TextExportOption, Is::Unticked},
                         {WorkbookExportOption, Is::Ticked}, {VerticalFormsCheck, Is::Unticked},
                         {VerticalFormsCheck, Is::Enabled},  {RenumberCheck, Is::Ticked},
                         {StartButton, Is::Enabled},         {OperationFrame, Is::Enabled},
                         {PdfExportOption, Is::Unticked},    {PdfExportOption, Is::Enabled},
                         {AnswersCheck, Is::Unticked},       {AnswersCheck, Is::Enabled},
                         {PrintButton, Is::Enabled},
                     });
  // Every drop-down list starts on its first entry; the lines after it pin what that entry says.
  for (const Control list : {CarryList, BorrowList, DivisionModeList, OperandCountList}) {
    EXPECT_EQ(model.SelectedIndex(list), 0) << ControlName(list);
  }
  EXPECT_EQ(model.State(CarryList).entries[0], "无进位加法");
  EXPECT_EQ(model.State(BorrowList).entries[0], "无退位减法");
  EXPECT_EQ(model.State(DivisionModeList).entries[0], "整除");
  EXPECT_EQ(model.State(OperandCountList).entries[0], "二个数");
  EXPECT_FALSE(model.IsVisible(RunProgressBar));
  EXPECT_EQ(model.Caption(MulRandomCheck), "随机3位数以内相乘");
  EXPECT_EQ(model.Caption(DivRandomCheck), "随机3位数以内相除");
  EXPECT_EQ(model.Caption(RandomBlankOption), "随 机");
  EXPECT_EQ(model.Caption(StartButton), "开始(&Y)");
  EXPECT_EQ(model.Caption(PrintButton), "打印(&P)");
  EXPECT_EQ(model.Caption(PdfExportOption), "PDF文件");
  EXPECT_EQ(model.Caption(AnswersCheck), "附答案");
  // Workbook export and no answer key are the start-up choices, matching the ticked option and
  // unticked box above.
  EXPECT_EQ(model.Choices().exportKind, ExportKind::Workbook);
  EXPECT_FALSE(model.Choices().answers);
  // Start-up raises no dialog.
  EXPECT_TRUE(dialogs.shown.empty());
}

// A greyed 混合运算, 第三填空 or 删除模板 says on its tool tip what makes it usable, and says
// nothing once it is.
TEST(StartUp, GreyedChoicesSayWhy) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  // A saved preset name gives PresetList an entry the remove button can act on; entry 0 is the
  // custom one.
  model.SetSavedPresetNames({"我的"});
  for (const Control control : {MixedCheck, ThirdBlankOption, RemovePresetButton}) {
    EXPECT_FALSE(model.IsEnabled(control)) << ControlName(control);
    // A greyed control must carry a non-empty tool tip, and the mixed box's must mention three
    // numbers.
    EXPECT_FALSE(model.State(control).toolTip.empty()) << ControlName(control);
  }
  EXPECT_NE(model.State(MixedCheck).toolTip.find("三个数"), std::string::npos);

  // Three numbers make the mixed box and the third blank usable, and choosing the saved preset
  // makes it removable.
  ASSERT_TRUE(model.SelectEntry(OperandCountList, 1));
  ASSERT_TRUE(model.SelectEntry(PresetList, 1));  // the saved one, after 自定义
  for (const Control control : {MixedCheck, ThirdBlankOption, RemovePresetButton}) {
    EXPECT_TRUE(model.IsEnabled(control)) << ControlName(control);
    EXPECT_EQ(model.State(control).toolTip, "") << ControlName(control);
  }
}

TEST(StartUp, TakesCaptionsAndSpinRangesFromTheSettingsFile) {
  RecordingDialogs dialogs;
  // randomDigits goes into both random captions and into Choices, and first and second become the
  // maxima of the two digit spins per operation; all four maxima differ, so a swap would show.
  const WindowModel model(dialogs, {.mul = {.randomDigits = 5, .first = 9, .second = 2},
                                    .div = {.randomDigits = 7, .first = 4, .second = 1}});
  EXPECT_EQ(model.Caption(MulRandomCheck), "随机5位数以内相乘");
  EXPECT_EQ(model.Caption(DivRandomCheck), "随机7位数以内相除");
  EXPECT_EQ(model.State(MulDigits1Spin).maximum, 9);
  EXPECT_EQ(model.State(MulDigits2Spin).maximum, 2);
  EXPECT_EQ(model.State(DivDigits1Spin).maximum, 4);
  EXPECT_EQ(model.State(DivDigits2Spin).maximum, 1);
  EXPECT_EQ(model.Choices().mul.randomDigits, 5);
  EXPECT_EQ(model.Choices().div.randomDigits, 7);
}

// A user's clicks, then what the window must show and which warnings came up, in order.
struct Scenario {
  // The other fields default to empty, so a scenario names only what it checks; an empty warnings
  // list means no dialog may appear.
  std::string name;
  std::function<void(WindowModel&)> steps;
  std::vector<Expect> states = {};
  std::vector<std::pair<Control, std::string>> texts = {};
  std::vector<std::pair<Control, int>> selections = {};
  std::vector<std::string> warnings = {};
};

// gtest prints only the scenario's name, not its lambdas.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class Reactions : public ::testing::TestWithParam<Scenario> {};

TEST_P(Reactions, LeaveTheWindowConsistent) {
  const Scenario& scenario = GetParam();
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  // A step's ASSERT only ends its own lambda; the scenario stops at the first that failed.
  ASSERT_NO_FATAL_FAILURE(scenario.steps(model));

  CheckStates(model, scenario.states);
  for (const auto& [box, text] : scenario.texts) {
    EXPECT_EQ(model.Text(box), text) << ControlName(box);
  }
  for (const auto& [list, index] : scenario.selections) {
    EXPECT_EQ(model.SelectedIndex(list), index) << ControlName(list);
  }
  // Warnings compare in full and in order; each must also carry the warning title and the critical
  // icon.
  EXPECT_EQ(dialogs.ShownTexts(), scenario.warnings);
  for (const Message& warning : dialogs.shown) {
    EXPECT_EQ(warning.title, "警告");
    EXPECT_EQ(warning.icon, MessageIcon::Critical);
  }
}

// Each scenario runs on a fresh window. ASSERT_TRUE on a step checks that the control accepted the
// action, so a refused click stops the scenario instead of being checked for effects it never had.
std::vector<Scenario> ReactionScenarios() {
  std::vector<Scenario> s;
  // Three numbers first make the mixed box usable, so the test can watch unticking addition, the
  // only operation ticked at start-up, grey it again along with Start and Print.
  s.push_back({.name = "UntickingTheLastOperationDisablesStartAndMixed",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.IsEnabled(MixedCheck));
                     ASSERT_TRUE(m.ClickCheckBox(AdditionCheck));
                   },
               .states = {{StartButton, Is::Disabled},
                          {PrintButton, Is::Disabled},
                          {MixedCheck, Is::Disabled},
                          {AddLimitBox, Is::Disabled}}});
  // Addition is unticked first, so no operation is ticked when mixed is ticked; the model then
  // ticks all four, which also greys vertical forms and sets 3 per row.
  s.push_back({.name = "TickingMixedWithNoOperationTicksAllFour",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(AdditionCheck));
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));  // enables mixed even so
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                   },
               .states = {{AdditionCheck, Is::Ticked},
                          {SubtractionCheck, Is::Ticked},
                          {MultiplicationCheck, Is::Ticked},
                          {DivisionCheck, Is::Ticked},
                          {MixedCheck, Is::Ticked},
                          {StartButton, Is::Enabled},
                          {VerticalFormsCheck, Is::Disabled},
                          {ThirdBlankOption, Is::Enabled}},
               .texts = {{PerRowBox, "3"}}});
  // Mixed alone makes the subtraction limit and borrow list usable while subtraction stays
  // unticked and its label stays grey.
  s.push_back({.name = "MixedEnablesTheLimitsOfUntickedAdditionAndSubtraction",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                   },
               .states = {{SubLimitBox, Is::Enabled},
                          {SubLimitSpin, Is::Enabled},
                          {BorrowList, Is::Enabled},
                          {SubLimitLabel, Is::Disabled},
                          {SubtractionCheck, Is::Unticked}}});
  // The second blank is chosen before remainder division, which then sends the form back to
  // calculation and greys every blank option.
  s.push_back({.name = "RemainderDivisionLeavesOnlyCalculation",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectOption(SecondBlankOption));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 1));
                   },
               .states = {{CalculationOption, Is::Ticked},
                          {SecondBlankOption, Is::Unticked},
                          {FirstBlankOption, Is::Disabled},
                          {SecondBlankOption, Is::Disabled},
                          {ThirdBlankOption, Is::Disabled},
                          {RandomBlankOption, Is::Disabled}},
               .texts = {{PerRowBox, "3"}}});
  // Going through list entry 2 back to entry 0 re-enables the blanks, but with two numbers the
  // third stays grey, and per-row returns to 4.
  s.push_back({.name = "ExactDivisionAgainReenablesTheBlanksButTheThirdOnlyWithThreeNumbers",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 2));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 0));
                   },
               .states = {{FirstBlankOption, Is::Enabled},
                          {SecondBlankOption, Is::Enabled},
                          {ThirdBlankOption, Is::Disabled},
                          {RandomBlankOption, Is::Enabled}},
               .texts = {{PerRowBox, "4"}}});
  // The same return to entry 0 with three numbers makes the third blank usable again.
  s.push_back({.name = "ExactDivisionWithThreeNumbersReenablesTheThirdBlank",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 1));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 0));
                   },
               .states = {{ThirdBlankOption, Is::Enabled}}});
  // At start-up the subtraction limit is 10; choosing borrowing there warns and puts the list back
  // on entry 0.
  s.push_back({.name = "BorrowingWithinTenWarnsAndFallsBack",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(SubtractionCheck));
                     ASSERT_TRUE(m.SelectEntry(BorrowList, 1));
                   },
               .selections = {{BorrowList, 0}},
               .warnings = {"10以内无法做有退位减法...！"}});
  // One spin step raises the limit to 11, where borrowing is kept without a warning.
  s.push_back({.name = "BorrowingAboveTenIsKept",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(SubtractionCheck));
                     ASSERT_TRUE(m.SpinUp(SubLimitSpin));
                     ASSERT_TRUE(m.SelectEntry(BorrowList, 1));
                   },
               .texts = {{SubLimitBox, "11"}},
               .selections = {{BorrowList, 1}}});
  // The borrow check runs only while subtraction is ticked; here mixed makes the list usable with
  // subtraction unticked, so entry 1 stays.
  s.push_back({.name = "BorrowingIsNotCheckedWhileSubtractionIsUnticked",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));  // makes the list usable
                     ASSERT_TRUE(m.SelectEntry(BorrowList, 1));
                   },
               .selections = {{BorrowList, 1}}});
  // Under mixed, carry entry 3 warns and the list falls back to entry 2, not 0, with the limit
  // still usable.
  s.push_back({.name = "OneDigitAdditionCannotBeMixed",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                     ASSERT_TRUE(m.SelectEntry(CarryList, 3));
                   },
               .states = {{AddLimitBox, Is::Enabled}, {AddLimitSpin, Is::Enabled}},
               .selections = {{CarryList, 2}},
               .warnings = {"一位数加法暂不支持混合运算...！"}});
  // Without mixed, entry 3 is kept and greys the limit box and spin, yet the label stays enabled.
  s.push_back({.name = "OneDigitAdditionHasNoLimit",
               .steps = [](WindowModel& m) { ASSERT_TRUE(m.SelectEntry(CarryList, 3)); },
               .states = {{AddLimitBox, Is::Disabled},
                          {AddLimitSpin, Is::Disabled},
                          {AddLimitLabel, Is::Enabled}},
               .selections = {{CarryList, 3}}});
  // In the other order, ticking mixed over entry 3, mixed stays ticked and the carry list drops to
  // entry 2 with the same warning.
  s.push_back({.name = "TickingMixedOverOneDigitAdditionWarns",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(CarryList, 3));
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                   },
               .states = {{AddLimitBox, Is::Enabled}, {MixedCheck, Is::Ticked}},
               .selections = {{CarryList, 2}},
               .warnings = {"一位数加法暂不支持混合运算...！"}});
  // Under mixed, entry 1 and then entry 2 each warn and send the list back to entry 0, so two
  // warnings come in that order; the blank options, the third included, stay usable.
  s.push_back({.name = "RemainderDivisionCannotBeMixed",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 1));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 2));
                   },
               .states = {{FirstBlankOption, Is::Enabled}, {ThirdBlankOption, Is::Enabled}},
               .selections = {{DivisionModeList, 0}},
               .warnings = {"有余数除法暂不支持混合运算...！", "随机除法暂不支持混合运算...！"}});
  // Vertical forms is ticked first; mixed with division ticked then unticks and greys it.
  s.push_back({.name = "MixedDivisionUnticksAndLocksVerticalForms",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(VerticalFormsCheck));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                   },
               .states = {{VerticalFormsCheck, Is::Unticked}, {VerticalFormsCheck, Is::Disabled}}});
  // Unticking mixed again makes vertical forms usable but leaves it unticked.
  s.push_back({.name = "UntickingMixedFreesVerticalFormsAgain",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                   },
               .states = {{VerticalFormsCheck, Is::Enabled}, {VerticalFormsCheck, Is::Unticked}}});
  // Going back to two numbers while the third blank is chosen and mixed is ticked returns the form
  // to calculation, unticks and greys mixed, and sets per-row to 4.
  s.push_back({.name = "TwoNumbersWithTheThirdBlankFallBackToCalculation",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.SelectOption(ThirdBlankOption));
                     ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 0));
                   },
               .states = {{CalculationOption, Is::Ticked},
                          {ThirdBlankOption, Is::Unticked},
                          {ThirdBlankOption, Is::Disabled},
                          {MixedCheck, Is::Unticked},
                          {MixedCheck, Is::Disabled}},
               .texts = {{PerRowBox, "4"}}});
  // Either change of the number count puts the count box back to 100, dropping the typed 25.
  s.push_back({.name = "SwitchingToThreeNumbersResetsTheExerciseCount",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.EditText(CountBox, "25"));
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                   },
               .texts = {{CountBox, "100"}}});
  s.push_back({.name = "SwitchingBackToTwoNumbersResetsTheExerciseCount",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                     ASSERT_TRUE(m.EditText(CountBox, "25"));
                     ASSERT_TRUE(m.SelectEntry(OperandCountList, 0));
                   },
               .texts = {{CountBox, "100"}}});
  // One spin step puts the second division box at 2 over the first at 1, which greys Start;
  // unticking division does not lift that.
  s.push_back({.name = "DivisorDigitsAboveDividendDigitsDisableStartEvenUnticked",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SpinUp(DivDigits2Spin));
                     ASSERT_FALSE(m.IsEnabled(StartButton));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                   },
               .states = {{StartButton, Is::Disabled}, {PrintButton, Is::Disabled}},
               .texts = {{DivDigits2Box, "2"}}});
  // Raising the first box to 2 as well, equal to the second, makes Start and Print usable again.
  s.push_back({.name = "SpinningTheDividendUpToTheDivisorEnablesStart",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SpinUp(DivDigits2Spin));
                     ASSERT_TRUE(m.SpinUp(DivDigits1Spin));
                   },
               .states = {{StartButton, Is::Enabled}, {PrintButton, Is::Enabled}},
               .texts = {{DivDigits1Box, "2"}, {DivDigits2Box, "2"}}});
  // Random multiplication greys the digit boxes and labels, keeps its own check box usable and
  // sets 3 per row.
  s.push_back({.name = "RandomMultiplicationLocksTheDigitBoxes",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(MultiplicationCheck));
                     ASSERT_TRUE(m.ClickCheckBox(MulRandomCheck));
                   },
               .states = {{MulDigits1Box, Is::Disabled},
                          {MulDigits1Spin, Is::Disabled},
                          {MulTimesLabel, Is::Disabled},
                          {MulDigitsLabel, Is::Disabled},
                          {MulRandomCheck, Is::Enabled}},
               .texts = {{PerRowBox, "3"}}});
  // Unticking division keeps its random box ticked but greys it, along with the digit box and the
  // division list.
  s.push_back({.name = "UntickingDivisionLocksItsRandomBoxButKeepsItTicked",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.ClickCheckBox(DivRandomCheck));
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                   },
               .states = {{DivRandomCheck, Is::Ticked},
                          {DivRandomCheck, Is::Disabled},
                          {DivDigits1Box, Is::Disabled},
                          {DivisionModeList, Is::Disabled}},
               .texts = {{PerRowBox, "3"}}});
  return s;
}

// Each scenario's name becomes its test name, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, Reactions, ::testing::ValuesIn(ReactionScenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return info.param.name;
                         });

// Each change of the exercise form, number count, digit counts or division kind overwrites
// the per-row count the user had spun to 7: 3 for wide exercises, else 4. The digit boxes
// count even when their operation is unticked again.
struct PerRowCase {
  std::string name;
  std::function<void(WindowModel&)> change;
  std::string perRow;
};

void PrintTo(const PerRowCase& row, std::ostream* out) { *out << row.name; }

class PerRow : public ::testing::TestWithParam<PerRowCase> {};

TEST_P(PerRow, IsResetByTheChange) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  // Per-row is spun to 7 first, a value no reset produces, so any reset shows.
  ASSERT_TRUE(model.SetSpinValue(PerRowSpin, 7));
  ASSERT_EQ(model.Text(PerRowBox), "7");
  ASSERT_NO_FATAL_FAILURE(GetParam().change(model));
  EXPECT_EQ(model.Text(PerRowBox), GetParam().perRow);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PerRow,
    ::testing::Values(
        PerRowCase{"FirstBlank",
                   [](WindowModel& m) { ASSERT_TRUE(m.SelectOption(FirstBlankOption)); }, "4"},
        PerRowCase{"RandomBlank",
                   [](WindowModel& m) { ASSERT_TRUE(m.SelectOption(RandomBlankOption)); }, "3"},
        PerRowCase{"ThreeNumbers",
                   [](WindowModel& m) { ASSERT_TRUE(m.SelectEntry(OperandCountList, 1)); }, "3"},
        PerRowCase{"ThreeDigitFactorStillCountsUnticked",
                   [](WindowModel& m) {
                     // Unticking multiplication is itself a change; the first factor box still
                     // holds 3, so the reset gives 3.
                     ASSERT_TRUE(m.ClickCheckBox(MultiplicationCheck));
                     ASSERT_TRUE(m.SetSpinValue(MulDigits1Spin, 3));
                     ASSERT_TRUE(m.ClickCheckBox(MultiplicationCheck));
                   },
                   "3"},
        PerRowCase{"TwoDigitFactor",
                   [](WindowModel& m) {
                     // A second factor of 2 digits does not make the exercise wide, so per-row is
                     // 4.
                     ASSERT_TRUE(m.ClickCheckBox(MultiplicationCheck));
                     ASSERT_TRUE(m.SpinUp(MulDigits2Spin));
                   },
                   "4"},
        PerRowCase{"ThreeDigitDivisor",
                   [](WindowModel& m) {
                     // Three digits in the first division box are enough to give 3.
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SetSpinValue(DivDigits1Spin, 3));
                   },
                   "3"},
        PerRowCase{"RandomMultiplication",
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(MultiplicationCheck));
                     ASSERT_TRUE(m.ClickCheckBox(MulRandomCheck));
                   },
                   "3"},
        PerRowCase{"RandomDivisionKind",
                   [](WindowModel& m) {
                     // Entry 2 of the division list is a division kind of its own, and it gives 3
                     // per row.
                     ASSERT_TRUE(m.ClickCheckBox(DivisionCheck));
                     ASSERT_TRUE(m.SelectEntry(DivisionModeList, 2));
                   },
                   "3"},
        PerRowCase{"TickingSubtraction",
                   [](WindowModel& m) { ASSERT_TRUE(m.ClickCheckBox(SubtractionCheck)); }, "4"}),
    [](const ::testing::TestParamInfo<PerRowCase>& info) { return info.param.name; });

TEST(UserActions, OnUnusableControlsChangeNothing) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  EXPECT_FALSE(model.ClickCheckBox(MixedCheck));       // two numbers
  EXPECT_FALSE(model.SelectOption(ThirdBlankOption));  // two numbers
  EXPECT_FALSE(model.SelectEntry(BorrowList, 1));      // subtraction unticked
  EXPECT_FALSE(model.SpinUp(MulDigits1Spin));          // multiplication unticked
  EXPECT_FALSE(model.SelectEntry(CarryList, 4));       // no such entry
  EXPECT_FALSE(model.ClickCheckBox(CountBox));         // not a check box
  EXPECT_FALSE(model.EditText(PerRowBox, "7"));        // read-only box
  // None of the refused actions left a trace on the controls they aimed at.
  EXPECT_FALSE(model.IsChecked(MixedCheck));
  EXPECT_TRUE(model.IsChecked(CalculationOption));
  EXPECT_EQ(model.SelectedIndex(BorrowList), 0);
  EXPECT_EQ(model.Text(MulDigits1Box), "1");
  EXPECT_EQ(model.Text(PerRowBox), "4");
}

// The export kind and the answer key are read at Start only: choosing them changes no other
// control, not even the per-row count that most choices reset.
TEST(ExportChoices, HaveNoReactionAndReachTheChoices) {
  struct Row {
    Control item;
    bool answers;
    int exportIndex;
  };
  for (const Row& row : {Row{TextExportOption, false, 0}, Row{PdfExportOption, true, 2},
                         Row{WorkbookExportOption, true, 1}, Row{PdfExportOption, false, 2}}) {
    SCOPED_TRACE(ControlName(row.item));
    RecordingDialogs dialogs;
    WindowModel model(dialogs);
    // Per-row at 7 first, so a reset, which most choices cause, would show in the snapshot.
    ASSERT_TRUE(model.SetSpinValue(PerRowSpin, 7));
    std::vector<ControlState> before;
    // The snapshot is read back by the control's enum value, which requires AllControls to list
    // the controls in enum order from 0.
    for (const Control control : AllControls()) before.push_back(model.State(control));

    ASSERT_TRUE(model.SelectOption(row.item));
    ASSERT_TRUE(model.SetChecked(AnswersCheck, row.answers));

    for (const Control control : AllControls()) {
      // The export option buttons and the answers box are the controls expected to change.
      if (KindOf(control) == ControlKind::OptionButton && FrameOf(control) == ExportFrame) continue;
      if (control == AnswersCheck) continue;
      EXPECT_EQ(model.State(control), before[static_cast<std::size_t>(control)])
          << ControlName(control);
    }
    EXPECT_EQ(model.SelectedOption(TextExportOption), row.exportIndex);
    EXPECT_EQ(model.Choices().exportKind, static_cast<ExportKind>(row.exportIndex));
    EXPECT_EQ(model.Choices().answers, row.answers);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST(UserActions, SetCheckedRunsTheReactionOnlyOnAChange) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.SetSpinValue(PerRowSpin, 7));
  // SetChecked reports success on an already ticked box but runs no reaction, so per-row stays 7;
  // a real change below runs the reaction and resets per-row to 4.
  EXPECT_TRUE(model.SetChecked(AdditionCheck, true));  // already ticked: no reaction
  EXPECT_EQ(model.Text(PerRowBox), "7");
  EXPECT_TRUE(model.SetChecked(SubtractionCheck, true));
  EXPECT_TRUE(model.IsChecked(SubtractionCheck));
  EXPECT_TRUE(model.IsEnabled(SubLimitBox));
  EXPECT_EQ(model.Text(PerRowBox), "4");
}

// Records which controls were reported as changed.
class ChangeRecorder final : public WindowModelListener {
 public:
  // Changes go into a set, since one control may be reported many times; focus moves keep their
  // order.
  void ControlChanged(Control control) override { changed.insert(control); }
  void FocusMoved(Control control) override { focus.push_back(control); }
  std::set<Control> changed;
  std::vector<Control> focus;
};

// States in AllControls order, later indexed by enum value under the same rule as the export test.
std::vector<ControlState> Snapshot(const WindowModel& model) {
  std::vector<ControlState> states;
  for (const Control control : AllControls()) states.push_back(model.State(control));
  return states;
}

// A view refreshes only what it hears about, so every control whose state changed must have
// been reported, however deep in the chain of reactions the change was made.
TEST(Listener, HearsOfEveryControlThatChanged) {
  // The actions run one after another on one window, each from the state the one before left: the
  // third one's click unticks the mixed box the second ticked, and the fourth starts from
  // remainder division.
  const std::vector<std::pair<std::string, std::function<void(WindowModel&)>>> actions{
      {"three numbers", [](WindowModel& m) { m.SelectEntry(OperandCountList, 1); }},
      {"mixed, all four ticked",
       [](WindowModel& m) {
         m.ClickCheckBox(AdditionCheck);
         m.SelectEntry(OperandCountList, 1);
         m.ClickCheckBox(MixedCheck);
       }},
      {"unmixed remainder division",
       [](WindowModel& m) {
         m.ClickCheckBox(MixedCheck);
         m.SelectEntry(DivisionModeList, 1);
       }},
      {"third blank then two numbers",
       [](WindowModel& m) {
         m.SelectEntry(DivisionModeList, 0);
         m.SelectOption(ThirdBlankOption);
         m.SelectEntry(OperandCountList, 0);
       }},
      {"typing and leaving",
       [](WindowModel& m) {
         m.MoveFocus(CountBox);
         // The carriage return leaves the box; the final check shows focus then moved to the
         // per-row box.
         m.TypeText("-5\r");
       }},
  };
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ChangeRecorder recorder;
  model.SetListener(&recorder);
  for (const auto& [name, action] : actions) {
    const std::vector<ControlState> before = Snapshot(model);
    // changed is cleared for each action, focus is not, so focus collects the moves of all
    // actions.
    recorder.changed.clear();
    action(model);
    const std::vector<ControlState> after = Snapshot(model);
    int changes = 0;
    for (const Control control : AllControls()) {
      const auto i = static_cast<std::size_t>(control);
      if (before[i] == after[i]) continue;
      ++changes;
      EXPECT_TRUE(recorder.changed.contains(control)) << name << ": " << ControlName(control);
    }
    // Each action must change at least one control, or the check above would pass with nothing to
    // check.
    EXPECT_GT(changes, 0) << name;
  }
  EXPECT_EQ(recorder.focus, (std::vector<Control>{CountBox, PerRowBox}));
}

}  // namespace
}  // namespace tandrel
