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

enum class Is { Enabled, Disabled, Ticked, Unticked };

struct Expect {
  Control control;
  Is is;
};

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
      {Text1, "100"}, {Text2, "4"},   {Text3, "20"},  {Text4, "10"},
      {TxtMul1, "1"}, {TxtMul2, "1"}, {TxtDiv1, "1"}, {TxtDiv2, "1"},
  };
  for (const auto& [box, text] : texts) EXPECT_EQ(model.Text(box), text) << ControlName(box);

  CheckStates(
      model,
      {
          {CheckA, Is::Ticked},        {CheckA, Is::Enabled},        {Text3, Is::Enabled},
          {UpDownAdd, Is::Enabled},    {Label7, Is::Enabled},        {ComboAdd, Is::Enabled},
          {CheckS, Is::Unticked},      {Text4, Is::Disabled},        {UpDownSub, Is::Disabled},
          {Label8, Is::Disabled},      {ComboSub, Is::Disabled},     {CheckMul, Is::Unticked},
          {TxtMul1, Is::Disabled},     {UpDownMul1, Is::Disabled},   {Label2, Is::Disabled},
          {TxtMul2, Is::Disabled},     {UpDownMul2, Is::Disabled},   {Label6, Is::Disabled},
          {CheckMulRnd, Is::Disabled}, {CheckMulRnd, Is::Unticked},  {CheckDiv, Is::Unticked},
          {TxtDiv1, Is::Disabled},     {UpDownDiv1, Is::Disabled},   {Label10, Is::Disabled},
          {TxtDiv2, Is::Disabled},     {UpDownDiv2, Is::Disabled},   {Label9, Is::Disabled},
          {CheckDivRnd, Is::Disabled}, {CheckDivRnd, Is::Unticked},  {ComboDiv, Is::Disabled},
          {CheckAS, Is::Unticked},     {CheckAS, Is::Disabled},      {Option3_0, Is::Ticked},
          {Option3_1, Is::Enabled},    {Option3_2, Is::Enabled},     {Option3_3, Is::Disabled},
          {Option3_4, Is::Enabled},    {Option2_0, Is::Unticked},    {Option2_1, Is::Ticked},
          {CheckExp, Is::Unticked},    {CheckExp, Is::Enabled},      {CheckNewPage, Is::Ticked},
          {CmdOK, Is::Enabled},        {Frame1, Is::Enabled},        {Option2_2, Is::Unticked},
          {Option2_2, Is::Enabled},    {CheckAnswers, Is::Unticked}, {CheckAnswers, Is::Enabled},
          {CmdPrint, Is::Enabled},
      });
  for (const Control list : {ComboAdd, ComboSub, ComboDiv, Combo1}) {
    EXPECT_EQ(model.SelectedIndex(list), 0) << ControlName(list);
  }
  EXPECT_EQ(model.State(ComboAdd).entries[0], "无进位加法");
  EXPECT_EQ(model.State(ComboSub).entries[0], "无退位减法");
  EXPECT_EQ(model.State(ComboDiv).entries[0], "整除");
  EXPECT_EQ(model.State(Combo1).entries[0], "二个数");
  EXPECT_FALSE(model.IsVisible(HScroll1));
  EXPECT_EQ(model.Caption(CheckMulRnd), "随机3位数以内相乘");
  EXPECT_EQ(model.Caption(CheckDivRnd), "随机3位数以内相除");
  EXPECT_EQ(model.Caption(Option3_4), "随 机");
  EXPECT_EQ(model.Caption(CmdOK), "开始(&Y)");
  EXPECT_EQ(model.Caption(CmdPrint), "打印(&P)");
  EXPECT_EQ(model.Caption(Option2_2), "PDF文件");
  EXPECT_EQ(model.Caption(CheckAnswers), "附答案");
  EXPECT_EQ(model.Choices().exportKind, ExportKind::Workbook);
  EXPECT_FALSE(model.Choices().answers);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(StartUp, TakesCaptionsAndSpinRangesFromTheSettingsFile) {
  RecordingDialogs dialogs;
  const WindowModel model(dialogs, {.mulRandomDigits = 5,
                                    .mulDigits1Bound = 9,
                                    .mulDigits2Bound = 2,
                                    .divRandomDigits = 7,
                                    .divDigits1Bound = 4,
                                    .divDigits2Bound = 1});
  EXPECT_EQ(model.Caption(CheckMulRnd), "随机5位数以内相乘");
  EXPECT_EQ(model.Caption(CheckDivRnd), "随机7位数以内相除");
  EXPECT_EQ(model.State(UpDownMul1).maximum, 9);
  EXPECT_EQ(model.State(UpDownMul2).maximum, 2);
  EXPECT_EQ(model.State(UpDownDiv1).maximum, 4);
  EXPECT_EQ(model.State(UpDownDiv2).maximum, 1);
  EXPECT_EQ(model.Choices().mulRandomDigits, 5);
  EXPECT_EQ(model.Choices().divRandomDigits, 7);
}

// A user's clicks, then what the window must show and which warnings came up, in order.
struct Scenario {
  std::string name;
  std::function<void(WindowModel&)> steps;
  std::vector<Expect> states = {};
  std::vector<std::pair<Control, std::string>> texts = {};
  std::vector<std::pair<Control, int>> selections = {};
  std::vector<std::string> warnings = {};
};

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
  EXPECT_EQ(dialogs.ShownTexts(), scenario.warnings);
  for (const Message& warning : dialogs.shown) {
    EXPECT_EQ(warning.title, "警告");
    EXPECT_EQ(warning.icon, MessageIcon::Critical);
  }
}

std::vector<Scenario> ReactionScenarios() {
  std::vector<Scenario> s;
  s.push_back({.name = "UntickingTheLastOperationDisablesStartAndMixed",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.IsEnabled(CheckAS));
                     ASSERT_TRUE(m.ClickCheckBox(CheckA));
                   },
               .states = {{CmdOK, Is::Disabled},
                          {CmdPrint, Is::Disabled},
                          {CheckAS, Is::Disabled},
                          {Text3, Is::Disabled}}});
  s.push_back({.name = "TickingMixedWithNoOperationTicksAllFour",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckA));
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));  // enables mixed even so
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                   },
               .states = {{CheckA, Is::Ticked},
                          {CheckS, Is::Ticked},
                          {CheckMul, Is::Ticked},
                          {CheckDiv, Is::Ticked},
                          {CheckAS, Is::Ticked},
                          {CmdOK, Is::Enabled},
                          {CheckExp, Is::Disabled},
                          {Option3_3, Is::Enabled}},
               .texts = {{Text2, "3"}}});
  s.push_back({.name = "MixedEnablesTheLimitsOfUntickedAdditionAndSubtraction",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                   },
               .states = {{Text4, Is::Enabled},
                          {UpDownSub, Is::Enabled},
                          {ComboSub, Is::Enabled},
                          {Label8, Is::Disabled},
                          {CheckS, Is::Unticked}}});
  s.push_back({.name = "RemainderDivisionLeavesOnlyCalculation",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectOption(Option3_2));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 1));
                   },
               .states = {{Option3_0, Is::Ticked},
                          {Option3_2, Is::Unticked},
                          {Option3_1, Is::Disabled},
                          {Option3_2, Is::Disabled},
                          {Option3_3, Is::Disabled},
                          {Option3_4, Is::Disabled}},
               .texts = {{Text2, "3"}}});
  s.push_back({.name = "ExactDivisionAgainReenablesTheBlanksButTheThirdOnlyWithThreeNumbers",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 2));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 0));
                   },
               .states = {{Option3_1, Is::Enabled},
                          {Option3_2, Is::Enabled},
                          {Option3_3, Is::Disabled},
                          {Option3_4, Is::Enabled}},
               .texts = {{Text2, "4"}}});
  s.push_back({.name = "ExactDivisionWithThreeNumbersReenablesTheThirdBlank",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 1));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 0));
                   },
               .states = {{Option3_3, Is::Enabled}}});
  s.push_back({.name = "BorrowingWithinTenWarnsAndFallsBack",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckS));
                     ASSERT_TRUE(m.SelectEntry(ComboSub, 1));
                   },
               .selections = {{ComboSub, 0}},
               .warnings = {"10以内无法做有退位减法...！"}});
  s.push_back({.name = "BorrowingAboveTenIsKept",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckS));
                     ASSERT_TRUE(m.SpinUp(UpDownSub));
                     ASSERT_TRUE(m.SelectEntry(ComboSub, 1));
                   },
               .texts = {{Text4, "11"}},
               .selections = {{ComboSub, 1}}});
  s.push_back({.name = "BorrowingIsNotCheckedWhileSubtractionIsUnticked",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));  // makes the list usable
                     ASSERT_TRUE(m.SelectEntry(ComboSub, 1));
                   },
               .selections = {{ComboSub, 1}}});
  s.push_back({.name = "OneDigitAdditionCannotBeMixed",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                     ASSERT_TRUE(m.SelectEntry(ComboAdd, 3));
                   },
               .states = {{Text3, Is::Enabled}, {UpDownAdd, Is::Enabled}},
               .selections = {{ComboAdd, 2}},
               .warnings = {"一位数加法暂不支持混合运算...！"}});
  s.push_back({.name = "OneDigitAdditionHasNoLimit",
               .steps = [](WindowModel& m) { ASSERT_TRUE(m.SelectEntry(ComboAdd, 3)); },
               .states = {{Text3, Is::Disabled}, {UpDownAdd, Is::Disabled}, {Label7, Is::Enabled}},
               .selections = {{ComboAdd, 3}}});
  s.push_back({.name = "TickingMixedOverOneDigitAdditionWarns",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(ComboAdd, 3));
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                   },
               .states = {{Text3, Is::Enabled}, {CheckAS, Is::Ticked}},
               .selections = {{ComboAdd, 2}},
               .warnings = {"一位数加法暂不支持混合运算...！"}});
  s.push_back({.name = "RemainderDivisionCannotBeMixed",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 1));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 2));
                   },
               .states = {{Option3_1, Is::Enabled}, {Option3_3, Is::Enabled}},
               .selections = {{ComboDiv, 0}},
               .warnings = {"有余数除法暂不支持混合运算...！", "随机除法暂不支持混合运算...！"}});
  s.push_back({.name = "MixedDivisionUnticksAndLocksVerticalForms",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckExp));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                   },
               .states = {{CheckExp, Is::Unticked}, {CheckExp, Is::Disabled}}});
  s.push_back({.name = "UntickingMixedFreesVerticalFormsAgain",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                   },
               .states = {{CheckExp, Is::Enabled}, {CheckExp, Is::Unticked}}});
  s.push_back({.name = "TwoNumbersWithTheThirdBlankFallBackToCalculation",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.SelectOption(Option3_3));
                     ASSERT_TRUE(m.ClickCheckBox(CheckAS));
                     ASSERT_TRUE(m.SelectEntry(Combo1, 0));
                   },
               .states = {{Option3_0, Is::Ticked},
                          {Option3_3, Is::Unticked},
                          {Option3_3, Is::Disabled},
                          {CheckAS, Is::Unticked},
                          {CheckAS, Is::Disabled}},
               .texts = {{Text2, "4"}}});
  s.push_back({.name = "SwitchingToThreeNumbersResetsTheExerciseCount",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.EditText(Text1, "25"));
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                   },
               .texts = {{Text1, "100"}}});
  s.push_back({.name = "SwitchingBackToTwoNumbersResetsTheExerciseCount",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.SelectEntry(Combo1, 1));
                     ASSERT_TRUE(m.EditText(Text1, "25"));
                     ASSERT_TRUE(m.SelectEntry(Combo1, 0));
                   },
               .texts = {{Text1, "100"}}});
  s.push_back({.name = "DivisorDigitsAboveDividendDigitsDisableStartEvenUnticked",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SpinUp(UpDownDiv2));
                     ASSERT_FALSE(m.IsEnabled(CmdOK));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                   },
               .states = {{CmdOK, Is::Disabled}, {CmdPrint, Is::Disabled}},
               .texts = {{TxtDiv2, "2"}}});
  s.push_back({.name = "SpinningTheDividendUpToTheDivisorEnablesStart",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SpinUp(UpDownDiv2));
                     ASSERT_TRUE(m.SpinUp(UpDownDiv1));
                   },
               .states = {{CmdOK, Is::Enabled}, {CmdPrint, Is::Enabled}},
               .texts = {{TxtDiv1, "2"}, {TxtDiv2, "2"}}});
  s.push_back({.name = "RandomMultiplicationLocksTheDigitBoxes",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckMul));
                     ASSERT_TRUE(m.ClickCheckBox(CheckMulRnd));
                   },
               .states = {{TxtMul1, Is::Disabled},
                          {UpDownMul1, Is::Disabled},
                          {Label2, Is::Disabled},
                          {Label6, Is::Disabled},
                          {CheckMulRnd, Is::Enabled}},
               .texts = {{Text2, "3"}}});
  s.push_back({.name = "UntickingDivisionLocksItsRandomBoxButKeepsItTicked",
               .steps =
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDivRnd));
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                   },
               .states = {{CheckDivRnd, Is::Ticked},
                          {CheckDivRnd, Is::Disabled},
                          {TxtDiv1, Is::Disabled},
                          {ComboDiv, Is::Disabled}},
               .texts = {{Text2, "3"}}});
  return s;
}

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
  ASSERT_TRUE(model.SetSpinValue(UpDown1, 7));
  ASSERT_EQ(model.Text(Text2), "7");
  ASSERT_NO_FATAL_FAILURE(GetParam().change(model));
  EXPECT_EQ(model.Text(Text2), GetParam().perRow);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PerRow,
    ::testing::Values(
        PerRowCase{"FirstBlank", [](WindowModel& m) { ASSERT_TRUE(m.SelectOption(Option3_1)); },
                   "4"},
        PerRowCase{"RandomBlank", [](WindowModel& m) { ASSERT_TRUE(m.SelectOption(Option3_4)); },
                   "3"},
        PerRowCase{"ThreeNumbers", [](WindowModel& m) { ASSERT_TRUE(m.SelectEntry(Combo1, 1)); },
                   "3"},
        PerRowCase{"ThreeDigitFactorStillCountsUnticked",
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckMul));
                     ASSERT_TRUE(m.SetSpinValue(UpDownMul1, 3));
                     ASSERT_TRUE(m.ClickCheckBox(CheckMul));
                   },
                   "3"},
        PerRowCase{"TwoDigitFactor",
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckMul));
                     ASSERT_TRUE(m.SpinUp(UpDownMul2));
                   },
                   "4"},
        PerRowCase{"ThreeDigitDivisor",
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SetSpinValue(UpDownDiv1, 3));
                   },
                   "3"},
        PerRowCase{"RandomMultiplication",
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckMul));
                     ASSERT_TRUE(m.ClickCheckBox(CheckMulRnd));
                   },
                   "3"},
        PerRowCase{"RandomDivisionKind",
                   [](WindowModel& m) {
                     ASSERT_TRUE(m.ClickCheckBox(CheckDiv));
                     ASSERT_TRUE(m.SelectEntry(ComboDiv, 2));
                   },
                   "3"},
        PerRowCase{"TickingSubtraction",
                   [](WindowModel& m) { ASSERT_TRUE(m.ClickCheckBox(CheckS)); }, "4"}),
    [](const ::testing::TestParamInfo<PerRowCase>& info) { return info.param.name; });

TEST(UserActions, OnUnusableControlsChangeNothing) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  EXPECT_FALSE(model.ClickCheckBox(CheckAS));    // two numbers
  EXPECT_FALSE(model.SelectOption(Option3_3));   // two numbers
  EXPECT_FALSE(model.SelectEntry(ComboSub, 1));  // subtraction unticked
  EXPECT_FALSE(model.SpinUp(UpDownMul1));        // multiplication unticked
  EXPECT_FALSE(model.SelectEntry(ComboAdd, 4));  // no such entry
  EXPECT_FALSE(model.ClickCheckBox(Text1));      // not a check box
  EXPECT_FALSE(model.EditText(Text2, "7"));      // read-only box
  EXPECT_FALSE(model.IsChecked(CheckAS));
  EXPECT_TRUE(model.IsChecked(Option3_0));
  EXPECT_EQ(model.SelectedIndex(ComboSub), 0);
  EXPECT_EQ(model.Text(TxtMul1), "1");
  EXPECT_EQ(model.Text(Text2), "4");
}

// The export kind and the answer key are read at Start only: choosing them changes no other
// control, not even the per-row count that most choices reset.
TEST(ExportChoices, HaveNoReactionAndReachTheChoices) {
  struct Row {
    Control item;
    bool answers;
    int exportIndex;
  };
  for (const Row& row : {Row{Option2_0, false, 0}, Row{Option2_2, true, 2}, Row{Option2_1, true, 1},
                         Row{Option2_2, false, 2}}) {
    SCOPED_TRACE(ControlName(row.item));
    RecordingDialogs dialogs;
    WindowModel model(dialogs);
    ASSERT_TRUE(model.SetSpinValue(UpDown1, 7));
    std::vector<ControlState> before;
    for (const Control control : AllControls()) before.push_back(model.State(control));

    ASSERT_TRUE(model.SelectOption(row.item));
    ASSERT_TRUE(model.SetChecked(CheckAnswers, row.answers));

    for (const Control control : AllControls()) {
      if (KindOf(control) == ControlKind::OptionButton && FrameOf(control) == Frame2) continue;
      if (control == CheckAnswers) continue;
      EXPECT_EQ(model.State(control), before[static_cast<std::size_t>(control)])
          << ControlName(control);
    }
    EXPECT_EQ(model.SelectedOption(Option2_0), row.exportIndex);
    EXPECT_EQ(model.Choices().exportKind, static_cast<ExportKind>(row.exportIndex));
    EXPECT_EQ(model.Choices().answers, row.answers);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST(UserActions, SetCheckedRunsTheReactionOnlyOnAChange) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.SetSpinValue(UpDown1, 7));
  EXPECT_TRUE(model.SetChecked(CheckA, true));  // already ticked: no reaction
  EXPECT_EQ(model.Text(Text2), "7");
  EXPECT_TRUE(model.SetChecked(CheckS, true));
  EXPECT_TRUE(model.IsChecked(CheckS));
  EXPECT_TRUE(model.IsEnabled(Text4));
  EXPECT_EQ(model.Text(Text2), "4");
}

// Records which controls were reported as changed.
class ChangeRecorder final : public WindowModelListener {
 public:
  void ControlChanged(Control control) override { changed.insert(control); }
  void FocusMoved(Control control) override { focus.push_back(control); }
  std::set<Control> changed;
  std::vector<Control> focus;
};

std::vector<ControlState> Snapshot(const WindowModel& model) {
  std::vector<ControlState> states;
  for (const Control control : AllControls()) states.push_back(model.State(control));
  return states;
}

// A view refreshes only what it hears about, so every control whose state changed must have
// been reported, however deep in the chain of reactions the change was made.
TEST(Listener, HearsOfEveryControlThatChanged) {
  const std::vector<std::pair<std::string, std::function<void(WindowModel&)>>> actions{
      {"three numbers", [](WindowModel& m) { m.SelectEntry(Combo1, 1); }},
      {"mixed, all four ticked",
       [](WindowModel& m) {
         m.ClickCheckBox(CheckA);
         m.SelectEntry(Combo1, 1);
         m.ClickCheckBox(CheckAS);
       }},
      {"unmixed remainder division",
       [](WindowModel& m) {
         m.ClickCheckBox(CheckAS);
         m.SelectEntry(ComboDiv, 1);
       }},
      {"third blank then two numbers",
       [](WindowModel& m) {
         m.SelectEntry(ComboDiv, 0);
         m.SelectOption(Option3_3);
         m.SelectEntry(Combo1, 0);
       }},
      {"typing and leaving",
       [](WindowModel& m) {
         m.MoveFocus(Text1);
         m.TypeText("-5\r");
       }},
  };
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ChangeRecorder recorder;
  model.SetListener(&recorder);
  for (const auto& [name, action] : actions) {
    const std::vector<ControlState> before = Snapshot(model);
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
    EXPECT_GT(changes, 0) << name;
  }
  EXPECT_EQ(recorder.focus, (std::vector<Control>{Text1, Text2}));
}

}  // namespace
}  // namespace tandrel
