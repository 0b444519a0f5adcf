/*
 * Tests how a chosen preset replaces the window's own operation and form choices in WindowModel.
 * It checks the preset list and captions, the controls that become unusable and the per-row count.
 * Going back to the custom entry must restore the earlier choices. Start runs with a FileOpener
 * and RunObserver that do nothing and an ExportStep that keeps the worksheet. The tests check the
 * exercises written and the question asked when the count exceeds what the preset can give. They
 * also check how the preset's blank and form lists follow the user's changes through a run.
 */
#include <gtest/gtest.h>

#include <set>

#include "export/FileOpener.h"
#include "kinds/KindWorksheet.h"
#include "support/RecordingDialogs.h"
#include "ui/model/RunInterfaces.h"
#include "ui/model/WindowModel.h"

namespace tandrel {
namespace {

using enum Control;
using test_support::RecordingDialogs;

class NoOpener final : public FileOpener {
 public:
  void Open(const QString&) override {}
};
class NoObserver final : public RunObserver {};

// Keeps the worksheet it is handed, and what the window showed meanwhile.
class KeepingExport final : public ExportStep {
 public:
  explicit KeepingExport(const WindowModel& model) : m_model(model) {}
  // Records whether the operation frame was enabled while the export ran, and returns a file name
  // rather than nothing.
  std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs&,
                                ProgressSink&) override {
    kept = worksheet;
    frame1EnabledMeanwhile = m_model.IsEnabled(OperationFrame);
    return QString("sheet.TXT");
  }
  std::optional<GeneratedWorksheet> kept;
  bool frame1EnabledMeanwhile = true;

 private:
  const WindowModel& m_model;
};

// 9 + 2 … 9 + 9: eight exercises.
WindowPreset NinePlus() {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Add}};
  // The first number is the fixed 9, the second runs from 2 to 9, and the units must carry, which
  // leaves eight sums.
  kind.numbers = {{{}, 1, {9}}, {{2, 9}, 1, {}}};
  kind.carry.units = kinds::UnitsRule::Must;
  return {"nine", "9加几", "人教版一年级上册 · 20以内的进位加法：9加几",
          kinds::ExerciseSpace({kind})};
}

WindowPreset ThreeNumbers() {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Add}, {kinds::Operation::Subtract}};
  kind.numbers = {{{1, 9}, 1, {}}, {{1, 9}, 1, {}}, {{1, 9}, 1, {}}};
  return {"three", "连加连减", "连加连减", kinds::ExerciseSpace({kind})};
}

class PresetChoice : public ::testing::Test {
 protected:
  // The presets are set before each test, so list entry 0 is the custom choice and entries 1 and 2
  // follow in this order.
  PresetChoice() { model.SetPresets({NinePlus(), ThreeNumbers()}); }

  // ASSERT inside a void helper ends only the helper, not the test that called it.
  void SetCount(const std::string& count) {
    ASSERT_TRUE(model.MoveFocus(CountBox));
    ASSERT_TRUE(model.EditText(CountBox, count));
  }

  RecordingDialogs dialogs;
  WindowModel model{dialogs};
  NoOpener opener;
  NoObserver observer;
};

TEST_F(PresetChoice, APresetTakesThePlaceOfTheOperationsAndForms) {
  EXPECT_EQ(model.State(PresetList).entries,
            (std::vector<std::string>{"自定义", "9加几", "连加连减"}));
  EXPECT_EQ(model.SelectedIndex(PresetList), 0);
  EXPECT_FALSE(model.IsVisible(PresetLabel));
  // Taken before a preset is chosen, so it can show that the window's own choices come back
  // unchanged afterwards.
  const WindowChoices before = model.Choices();

  for (const Control presetOnly : {PresetRulesLabel, PresetBlankList, PresetFormList}) {
    EXPECT_FALSE(model.IsVisible(presetOnly)) << ControlName(presetOnly);
  }
  ASSERT_TRUE(model.SelectEntry(PresetList, 1));
  for (const Control overridden : {AdditionCheck, CarryList, FirstBlankOption, NoRepeatCheck}) {
    EXPECT_FALSE(model.IsUsable(overridden)) << ControlName(overridden);
  }
  // The rules caption sums up the preset: two numbers, 9 and 2 to 9, carrying addition, worked
  // mentally.
  EXPECT_EQ(model.Caption(PresetRulesLabel), "两个数：9；2~9；进位加法；口算");
  for (const Control kept : {CountBox, PerRowBox, RenumberCheck, TextExportOption,
                             VerticalFormsCheck, AnswersCheck, StartButton}) {
    EXPECT_TRUE(model.IsUsable(kept)) << ControlName(kept);
  }
  EXPECT_TRUE(model.IsVisible(PresetLabel));
  EXPECT_EQ(model.Caption(PresetLabel),
            "人教版一年级上册 · 20以内的进位加法：9加几    可生成不重复题目 8 道");
  // Eight is the number of distinct exercises the preset can give.
  EXPECT_EQ(model.ChosenPresetCount(), 8u);
  EXPECT_EQ(model.Text(PerRowBox), "4");
  ASSERT_TRUE(model.SelectEntry(PresetList, 2));
  EXPECT_EQ(model.Text(PerRowBox), "3");  // three numbers need the room

  ASSERT_TRUE(model.SelectEntry(PresetList, 0));
  EXPECT_EQ(model.ChosenPreset(), nullptr);
  EXPECT_FALSE(model.IsVisible(PresetLabel));
  EXPECT_TRUE(model.IsUsable(AdditionCheck));
  EXPECT_TRUE(model.IsUsable(NoRepeatCheck));
  const WindowChoices after = model.Choices();
  EXPECT_EQ(after.add, before.add);
  EXPECT_EQ(after.carry, before.carry);
  EXPECT_EQ(after.perRowText, before.perRowText);
  EXPECT_EQ(model.PresetEntry("three"), 2);
  EXPECT_EQ(model.PresetEntry("none"), std::nullopt);
}

TEST_F(PresetChoice, StartWritesThePresetsExercisesAndKeepsTheFramesOverridden) {
  ASSERT_TRUE(model.SelectEntry(PresetList, 1));
  SetCount("6");
  ASSERT_TRUE(model.SelectOption(TextExportOption));
  KeepingExport exportStep(model);
  // 7 is the seed handed through to generation, which keeps the run repeatable.
  EXPECT_EQ(model.Start(dialogs, observer, exportStep, opener, 7), StartOutcome::Written);
  ASSERT_TRUE(exportStep.kept.has_value());
  const GeneratedWorksheet& sheet = *exportStep.kept;
  EXPECT_EQ(sheet.descriptionText, "人教版一年级上册 · 20以内的进位加法：9加几,计算题");
  EXPECT_EQ(sheet.settings.exportKind, ExportKind::Text);
  ASSERT_EQ(sheet.exercises.size(), 6u);
  std::set<std::string> seen;
  for (const Exercise& row : sheet.exercises) {
    EXPECT_EQ(PartText(row, kFirstNumber), "9");
    EXPECT_EQ(PartText(row, kFirstSign), kPlus);
    EXPECT_EQ(row.blank, kResultPlace);
    // Every answer equals 9 plus the second number, and each second number appears once, so six of
    // the eight sums are written without repeats.
    EXPECT_EQ(std::stoi(ValueText(Answer(row))), 9 + std::stoi(PartText(row, kSecondNumber)));
    EXPECT_TRUE(seen.insert(PartText(row, kSecondNumber)).second);
  }
  EXPECT_TRUE(dialogs.asked.empty());
  // The operation frame was disabled while the export ran.
  EXPECT_FALSE(exportStep.frame1EnabledMeanwhile);
  // Unlocked, the frames show the preset's rules and choices again, not the window's own.
  for (const Control frame : {OperationFrame, FormFrame, RangeFrame}) {
    EXPECT_TRUE(model.IsEnabled(frame)) << ControlName(frame);
  }
  for (const Control shown : {PresetRulesLabel, PresetBlankList, PresetFormList}) {
    EXPECT_TRUE(model.IsUsable(shown)) << ControlName(shown);
  }
  EXPECT_FALSE(model.IsUsable(AdditionCheck));
}

TEST_F(PresetChoice, MoreThanThePresetHasIsAQuestion) {
  ASSERT_TRUE(model.SelectEntry(PresetList, 1));
  SetCount("20");
  {
    // This dialog answers no to the question, so Start refuses without exporting and leaves the
    // window ready for another Start.
    RecordingDialogs declining(false);
    KeepingExport exportStep(model);
    EXPECT_EQ(model.Start(declining, observer, exportStep, opener, 7), StartOutcome::Refused);
    ASSERT_EQ(declining.asked.size(), 1u);
    EXPECT_EQ(declining.asked[0].text, "这类题目只有 8 道不重复的题，是否允许重复？");
    EXPECT_EQ(declining.asked[0].title, "提示");
    EXPECT_FALSE(exportStep.kept.has_value());
    EXPECT_FALSE(model.IsRunning());
    EXPECT_TRUE(model.IsEnabled(StartButton));
  }
  KeepingExport exportStep(model);
  // The fixture's dialogs answer yes, so repeats are allowed and all 20 exercises are written.
  EXPECT_EQ(model.Start(dialogs, observer, exportStep, opener, 7), StartOutcome::Written);
  ASSERT_TRUE(exportStep.kept.has_value());
  const std::vector<Exercise>& table = exportStep.kept->exercises;
  ASSERT_EQ(table.size(), 20u);
  // Only neighbours are compared: eight sums cannot fill 20 places without repeats, yet no
  // exercise follows itself.
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_NE(table[i], table[i - 1]);
}

// 25 × 4 … in a written form of its own, offering every blank but a third number.
WindowPreset Written() {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Multiply}};
  kind.numbers = {{{11, 99}, 1, {}}, {{2, 9}, 1, {}}};
  // A written form of its own, so its form list opens on 竖式计算 rather than rows.
  kind.form = PracticeForm::Written;
  return {"written", "两位数乘一位数", "两位数乘一位数", kinds::ExerciseSpace({kind})};
}

// The lists follow the chosen preset's own blank and form; what the user changes sticks
// through a run and reaches the sheet; a fill-in brings the form back to rows and a written
// form the blank back to the result; choosing the preset again starts from its own.
TEST_F(PresetChoice, BlankAndFormFollowThePresetAndTheUsersChange) {
  model.SetPresets({NinePlus(), ThreeNumbers(), Written()});
  struct Case {
    int entry;
    std::vector<std::string> blanks;
    std::vector<std::string> forms;
    std::string blank;
    std::string form;
  };
  const std::vector<std::string> twoNumberBlanks{"计算题", "第一填空", "第二填空", "任一填空",
                                                 "随 机"};
  const std::vector<Case> cases{
      {1, twoNumberBlanks, {"横式", "竖式计算"}, "计算题", "横式"},
      {2,
       {"计算题", "第一填空", "第二填空", "第三填空", "任一填空", "随 机"},
       {"横式", "竖式计算", "脱式计算"},
       "计算题",
       "横式"},
      {3, twoNumberBlanks, {"横式", "竖式计算"}, "计算题", "竖式计算"},
  };
  // Gives the text of a list's selected entry; at() makes a bad index fail the test instead of
  // reading past the end.
  const auto shown = [this](Control list) {
    return model.State(list).entries.at(static_cast<std::size_t>(model.SelectedIndex(list)));
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.entry);
    ASSERT_TRUE(model.SelectEntry(PresetList, row.entry));
    EXPECT_EQ(model.State(PresetBlankList).entries, row.blanks);
    EXPECT_EQ(model.State(PresetFormList).entries, row.forms);
    EXPECT_EQ(shown(PresetBlankList), row.blank);
    EXPECT_EQ(shown(PresetFormList), row.form);
    // A freshly chosen preset starts with no overrides.
    EXPECT_EQ(model.ChosenOverrides(), kinds::PresetOverrides{});
    // "导出竖式" adds to rows only.
    EXPECT_EQ(model.IsUsable(VerticalFormsCheck), row.form == "横式");
  }

  // Choosing a fill-in blank pulls the form back to rows, and the overrides record both choices.
  ASSERT_TRUE(model.ChoosePresetBlank(kinds::BlankPlace::Second));
  EXPECT_EQ(shown(PresetFormList), "横式");
  EXPECT_EQ(model.ChosenOverrides(),
            (kinds::PresetOverrides{PracticeForm::Row, kinds::BlankPlace::Second}));
  EXPECT_TRUE(model.IsUsable(VerticalFormsCheck));
  EXPECT_EQ(model.Caption(PresetRulesLabel), "两个数：11~99；2~9；乘法；口算；空在第二个数");
  // Choosing the written form pulls the blank back to the result.
  ASSERT_TRUE(model.ChoosePresetForm(PracticeForm::Written));
  EXPECT_EQ(shown(PresetBlankList), "计算题");
  ASSERT_TRUE(model.ChoosePresetBlank(kinds::BlankPlace::First));
  // The preset has two numbers, so a third-number blank is refused, and step lines are not on its
  // form list either.
  EXPECT_FALSE(model.ChoosePresetBlank(kinds::BlankPlace::Third));
  EXPECT_FALSE(model.ChoosePresetForm(PracticeForm::StepLines));

  SetCount("5");
  KeepingExport exportStep(model);
  ASSERT_EQ(model.Start(dialogs, observer, exportStep, opener, 7), StartOutcome::Written);
  ASSERT_EQ(exportStep.kept->exercises.size(), 5u);
  for (const Exercise& exercise : exportStep.kept->exercises) {
    // Blank 0 is the first number, and the form stays rows as the fill-in requires.
    EXPECT_EQ(exercise.blank, 0);
    EXPECT_EQ(exercise.form, PracticeForm::Row);
  }
  EXPECT_EQ(exportStep.kept->descriptionText, "两位数乘一位数,填空题");
  EXPECT_EQ(shown(PresetBlankList), "第一填空");  // the change sticks after the run

  // Choosing another preset and then this one again resets both lists to the preset's own blank
  // and form and clears the overrides.
  ASSERT_TRUE(model.SelectEntry(PresetList, 1));
  ASSERT_TRUE(model.SelectEntry(PresetList, 3));
  EXPECT_EQ(shown(PresetBlankList), "计算题");
  EXPECT_EQ(shown(PresetFormList), "竖式计算");
  EXPECT_EQ(model.ChosenOverrides(), kinds::PresetOverrides{});
}

TEST_F(PresetChoice, NoRepeatIsAChoiceOfTheWindowsOwnOptions) {
  EXPECT_EQ(model.Caption(NoRepeatCheck), "题目不重复");
  // Off by default and changed only through its own check box.
  EXPECT_FALSE(model.Choices().noRepeat);
  ASSERT_TRUE(model.ClickCheckBox(NoRepeatCheck));
  EXPECT_TRUE(model.Choices().noRepeat);
}

}  // namespace
}  // namespace tandrel
