/*
 * Tests LoadChoicesIntoWindow, which pushes a WindowChoices and an optional preset id into a
 * WindowModel and returns std::nullopt on success or an error text. Choices taken from windows set
 * up by scripted user actions are loaded into other windows and read back, comparing only the
 * fields a section keeps. The sheet's export, answer and numbering choices must stay as the target
 * window has them, and a load with an empty id must leave no preset chosen and show no dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/RecordingDialogs.h"
#include "ui/model/WindowChoicesLoader.h"

namespace tandrel {
namespace {

using enum Control;
using test_support::RecordingDialogs;

// The choices a section keeps of the window; the sheet's own (export, answers, page
// numbering) are not a section's.
auto SectionFields(const WindowChoices& c) {
  // std::tie builds a tuple of references, so one EXPECT_EQ compares all these fields at once;
  // exportKind, answers and renumberPerPage are left out because loading keeps the window's own.
  return std::tie(c.add, c.subtract, c.multiply, c.divide, c.mixed, c.operands, c.carry, c.borrow,
                  c.division, c.countText, c.perRowText, c.addLimitText, c.subLimitText,
                  c.mul.first, c.mul.second, c.div.first, c.div.second, c.mul.random, c.div.random,
                  c.blank, c.vertical, c.noRepeat);
}

// The one preset given to the fixture's windows, with id "nine", which a load by that id must
// find.
WindowPreset NinePlus() {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Add}};
  kind.numbers = {{{}, 1, {9}}, {{2, 9}, 1, {}}};
  return {"nine", "9加几", "9加几", kinds::ExerciseSpace({kind})};
}

// Enters the count through focus, text edit and Tab, the path a user takes, so whatever the window
// does when the box is left also runs.
void SetCount(WindowModel& window, const std::string& count) {
  window.MoveFocus(CountBox);
  window.EditText(CountBox, count);
  window.EnterTab();
}

struct Scenario {
  const char* what;
  std::function<void(WindowModel&)> actions;
};

// Windows set up by hand as a user would, each far from the start-up state in its own way.
const std::vector<Scenario>& Scenarios() {
  // Built once on first use. Later tests pick entries 1 and 2 by index, so reordering this list
  // changes what they test.
  static const std::vector<Scenario> scenarios{
      {"start-up", [](WindowModel&) {}},
      {"add and subtract with limits, carry, borrow and a layout",
       [](WindowModel& w) {
         w.ClickCheckBox(SubtractionCheck);
         w.SetSpinValue(AddLimitSpin, 50);
         w.SelectEntry(CarryList, 1);
         w.SetSpinValue(SubLimitSpin, 80);
         w.SelectEntry(BorrowList, 1);
         SetCount(w, "40");
         w.SetSpinValue(PerRowSpin, 5);
       }},
      {"multiplication and division with digits, remainder, vertical",
       [](WindowModel& w) {
         w.ClickCheckBox(AdditionCheck);
         w.ClickCheckBox(MultiplicationCheck);
         w.ClickCheckBox(DivisionCheck);
         w.SetSpinValue(MulDigits1Spin, 2);
         w.SetSpinValue(DivDigits1Spin, 3);
         w.SetSpinValue(DivDigits2Spin, 2);
         w.SelectEntry(DivisionModeList, 1);
         w.ClickCheckBox(VerticalFormsCheck);
         SetCount(w, "24");
       }},
      {"three numbers mixed, third blank",
       [](WindowModel& w) {
         w.ClickCheckBox(SubtractionCheck);
         w.SelectEntry(OperandCountList, 1);
         w.ClickCheckBox(MixedCheck);
         w.SelectOption(ThirdBlankOption);
         SetCount(w, "60");
       }},
      {"random digits, random blank, no repeats",
       [](WindowModel& w) {
         w.ClickCheckBox(MultiplicationCheck);
         w.ClickCheckBox(MulRandomCheck);
         w.ClickCheckBox(DivisionCheck);
         w.ClickCheckBox(DivRandomCheck);
         w.SelectOption(RandomBlankOption);
         w.ClickCheckBox(NoRepeatCheck);
         SetCount(w, "999");
         w.SetSpinValue(PerRowSpin, 2);
       }},
      {"subtraction alone, first blank",
       [](WindowModel& w) {
         w.ClickCheckBox(SubtractionCheck);
         w.ClickCheckBox(AdditionCheck);
         w.SelectOption(FirstBlankOption);
       }},
  };
  return scenarios;
}

class WindowChoicesLoader : public ::testing::Test {
 protected:
  WindowChoicesLoader() {
    // Both windows need the same preset list for an id from one to resolve in the other; in
    // PresetList, entry 1 is this preset, after the custom entry.
    for (WindowModel* window : {&source, &target}) window->SetPresets({NinePlus()});
  }
  RecordingDialogs dialogs;
  // Both windows are built with dialogs, which as the earlier member is constructed first.
  WindowModel source{dialogs};
  WindowModel target{dialogs};
};

// Loaded into a window at start-up or into one holding other choices, a section's choices
// come out of the window as they went in.
TEST_F(WindowChoicesLoader, ChoicesComeBackOutAsTheyWentIn) {
  // Every ordered pair of the six scenarios, 36 loads, including each scenario loaded over itself;
  // each pair gets fresh windows without presets and its own dialog recorder.
  for (const Scenario& wanted : Scenarios()) {
    for (const Scenario& before : Scenarios()) {
      RecordingDialogs quiet;
      WindowModel from(quiet);
      WindowModel into(quiet);
      wanted.actions(from);
      before.actions(into);
      const WindowChoices choices = from.Choices();
      // An empty preset id loads the choices alone, with no preset.
      ASSERT_EQ(LoadChoicesIntoWindow(into, "", choices), std::nullopt);
      EXPECT_EQ(SectionFields(into.Choices()), SectionFields(choices))
          << wanted.what << " over " << before.what;
      EXPECT_EQ(into.ChosenPreset(), nullptr);
      // Loading must bring up no dialog, even for settings that could warn when clicked by hand.
      EXPECT_TRUE(quiet.shown.empty()) << wanted.what << " over " << before.what;
    }
  }
}

TEST_F(WindowChoicesLoader, APresetSectionChoosesItsPresetWithItsCountAndForm) {
  // Starts the target on multiplication and division, far from the source, so every loaded field
  // has to overwrite something.
  Scenarios()[2].actions(target);
  source.SelectEntry(PresetList, 1);
  SetCount(source, "8");
  source.SetSpinValue(PerRowSpin, 2);
  source.ClickCheckBox(VerticalFormsCheck);
  const WindowChoices choices = source.Choices();

  ASSERT_EQ(LoadChoicesIntoWindow(target, "nine", choices), std::nullopt);
  ASSERT_NE(target.ChosenPreset(), nullptr);
  EXPECT_EQ(target.ChosenPreset()->id, "nine");
  EXPECT_EQ(target.Text(CountBox), "8");
  EXPECT_EQ(target.Text(PerRowBox), "2");
  EXPECT_TRUE(target.IsChecked(VerticalFormsCheck));
  EXPECT_EQ(SectionFields(target.Choices()), SectionFields(choices));

  // And back to the window's own options.
  const WindowChoices own = WindowModel(dialogs).Choices();
  ASSERT_EQ(LoadChoicesIntoWindow(target, "", own), std::nullopt);
  EXPECT_EQ(target.ChosenPreset(), nullptr);
  EXPECT_EQ(SectionFields(target.Choices()), SectionFields(own));
}

TEST_F(WindowChoicesLoader, AnUnknownPresetLeavesTheWindowAsItWas) {
  Scenarios()[1].actions(target);
  const WindowChoices before = target.Choices();
  // The error names the unknown id, and the window keeps scenario 1's settings.
  EXPECT_EQ(LoadChoicesIntoWindow(target, "gone", WindowChoices{}), "未知的题目模板：gone");
  EXPECT_EQ(SectionFields(target.Choices()), SectionFields(before));
}

TEST_F(WindowChoicesLoader, TheSheetsOwnChoicesStayAsTheWindowHasThem) {
  // Moves all three sheet choices off their start state: PDF export, answers ticked, and
  // renumbering unticked since it starts ticked.
  target.SelectOption(PdfExportOption);
  target.ClickCheckBox(AnswersCheck);
  target.ClickCheckBox(RenumberCheck);
  WindowChoices choices;
  choices.exportKind = ExportKind::Text;
  choices.answers = false;
  choices.renumberPerPage = true;
  ASSERT_EQ(LoadChoicesIntoWindow(target, "", choices), std::nullopt);
  // Index 2 is the PDF option in the export group, so the loaded Text kind was not applied.
  EXPECT_EQ(target.SelectedOption(TextExportOption), 2);
  EXPECT_TRUE(target.IsChecked(AnswersCheck));
  EXPECT_FALSE(target.IsChecked(RenumberCheck));
}

}  // namespace
}  // namespace tandrel
