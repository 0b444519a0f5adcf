#include <gtest/gtest.h>

#include <set>

#include "kinds/KindWorksheet.h"
#include "support/RecordingDialogs.h"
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
  std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs&,
                                ProgressSink&) override {
    kept = worksheet;
    frame1EnabledMeanwhile = m_model.IsEnabled(Frame1);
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
  PresetChoice() { model.SetPresets({NinePlus(), ThreeNumbers()}); }

  void SetCount(const std::string& count) {
    ASSERT_TRUE(model.MoveFocus(Text1));
    ASSERT_TRUE(model.EditText(Text1, count));
  }

  RecordingDialogs dialogs;
  WindowModel model{dialogs};
  NoOpener opener;
  NoObserver observer;
};

TEST_F(PresetChoice, APresetTakesThePlaceOfTheOperationsAndForms) {
  EXPECT_EQ(model.State(ComboPreset).entries,
            (std::vector<std::string>{"自定义", "9加几", "连加连减"}));
  EXPECT_EQ(model.SelectedIndex(ComboPreset), 0);
  EXPECT_FALSE(model.IsVisible(LabelPreset));
  const WindowChoices before = model.Choices();

  ASSERT_TRUE(model.SelectEntry(ComboPreset, 1));
  for (const Control overridden : {CheckA, ComboAdd, Option3_1, CheckNoRepeat}) {
    EXPECT_FALSE(model.IsUsable(overridden)) << ControlName(overridden);
  }
  for (const Control kept :
       {Text1, Text2, CheckNewPage, Option2_0, CheckExp, CheckAnswers, CmdOK}) {
    EXPECT_TRUE(model.IsUsable(kept)) << ControlName(kept);
  }
  EXPECT_TRUE(model.IsVisible(LabelPreset));
  EXPECT_EQ(model.Caption(LabelPreset),
            "人教版一年级上册 · 20以内的进位加法：9加几    可生成不重复题目 8 道");
  EXPECT_EQ(model.ChosenPresetCount(), 8u);
  EXPECT_EQ(model.Text(Text2), "4");
  ASSERT_TRUE(model.SelectEntry(ComboPreset, 2));
  EXPECT_EQ(model.Text(Text2), "3");  // three numbers need the room

  ASSERT_TRUE(model.SelectEntry(ComboPreset, 0));
  EXPECT_EQ(model.ChosenPreset(), nullptr);
  EXPECT_FALSE(model.IsVisible(LabelPreset));
  EXPECT_TRUE(model.IsUsable(CheckA));
  EXPECT_TRUE(model.IsUsable(CheckNoRepeat));
  const WindowChoices after = model.Choices();
  EXPECT_EQ(after.add, before.add);
  EXPECT_EQ(after.carry, before.carry);
  EXPECT_EQ(after.perRowText, before.perRowText);
  EXPECT_EQ(model.PresetEntry("three"), 2);
  EXPECT_EQ(model.PresetEntry("none"), std::nullopt);
}

TEST_F(PresetChoice, StartWritesThePresetsExercisesAndKeepsTheFramesOverridden) {
  ASSERT_TRUE(model.SelectEntry(ComboPreset, 1));
  SetCount("6");
  ASSERT_TRUE(model.SelectOption(Option2_0));
  KeepingExport exportStep(model);
  EXPECT_EQ(model.Start(dialogs, observer, exportStep, opener, 7), StartOutcome::Written);
  ASSERT_TRUE(exportStep.kept.has_value());
  const GeneratedWorksheet& sheet = *exportStep.kept;
  EXPECT_EQ(sheet.descriptionText, "人教版一年级上册 · 20以内的进位加法：9加几,计算题");
  EXPECT_EQ(sheet.settings.exportKind, ExportKind::Text);
  ASSERT_EQ(sheet.table.size(), 6u);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < sheet.table.size(); ++i) {
    const Problem& row = sheet.table[i];
    EXPECT_EQ(row[kFirstNumber], "9");
    EXPECT_EQ(row[kFirstSign], kPlus);
    EXPECT_EQ(row[kResult], kBlankMarker);
    EXPECT_EQ(std::stoi(sheet.answers[i]), 9 + std::stoi(row[kSecondNumber]));
    EXPECT_TRUE(seen.insert(row[kSecondNumber]).second);
  }
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_FALSE(exportStep.frame1EnabledMeanwhile);
  EXPECT_FALSE(model.IsEnabled(Frame1));
  EXPECT_FALSE(model.IsEnabled(Frame4));
  EXPECT_TRUE(model.IsEnabled(Frame3));
}

TEST_F(PresetChoice, MoreThanThePresetHasIsAQuestion) {
  ASSERT_TRUE(model.SelectEntry(ComboPreset, 1));
  SetCount("20");
  {
    RecordingDialogs declining(false);
    KeepingExport exportStep(model);
    EXPECT_EQ(model.Start(declining, observer, exportStep, opener, 7), StartOutcome::Refused);
    ASSERT_EQ(declining.asked.size(), 1u);
    EXPECT_EQ(declining.asked[0].text, "这类题目只有 8 道不重复的题，是否允许重复？");
    EXPECT_EQ(declining.asked[0].title, "提示");
    EXPECT_FALSE(exportStep.kept.has_value());
    EXPECT_FALSE(model.IsRunning());
    EXPECT_TRUE(model.IsEnabled(CmdOK));
  }
  KeepingExport exportStep(model);
  EXPECT_EQ(model.Start(dialogs, observer, exportStep, opener, 7), StartOutcome::Written);
  ASSERT_TRUE(exportStep.kept.has_value());
  const ProblemTable& table = exportStep.kept->table;
  ASSERT_EQ(table.size(), 20u);
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_NE(table[i], table[i - 1]);
}

TEST_F(PresetChoice, NoRepeatIsAChoiceOfTheWindowsOwnOptions) {
  EXPECT_EQ(model.Caption(CheckNoRepeat), "题目不重复");
  EXPECT_FALSE(model.Choices().noRepeat);
  ASSERT_TRUE(model.ClickCheckBox(CheckNoRepeat));
  EXPECT_TRUE(model.Choices().noRepeat);
}

}  // namespace
}  // namespace tandrel
