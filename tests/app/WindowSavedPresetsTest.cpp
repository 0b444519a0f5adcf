// Saving the window's choices and putting them back, through the file the command line uses.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/GenerateOptions.h"
#include "app/WindowSavedPresets.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using enum Control;

WindowPreset TimesTable() {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Multiply}};
  kind.numbers = {{{2, 6}, 1, {}}, {{1, 9}, 1, {}}};
  return {"times", "表内乘法", "表内乘法", kinds::ExerciseSpace({kind})};
}

class WindowSavedPresetsTest : public ::testing::Test {
 protected:
  WindowSavedPresetsTest() : presets(kinds::SavedPresetStore(folder.filePath("presets.json"))) {
    for (WindowModel* window : {&first, &second}) {
      window->SetPresets({TimesTable()});
      window->SetSavedPresetNames({});
    }
  }

  QTemporaryDir folder;
  test_support::RecordingDialogs dialogs;
  WindowModel first{dialogs};
  WindowModel second{dialogs};
  WindowSavedPresets presets;
};

// Choices that differ from the start-up state in every frame come back in a fresh window.
TEST_F(WindowSavedPresetsTest, TheWindowsOwnOptionsComeBackAsTheyWere) {
  ASSERT_TRUE(first.ClickCheckBox(CheckS));
  ASSERT_TRUE(first.SetSpinValue(UpDownSub, 50));
  ASSERT_TRUE(first.SelectEntry(ComboSub, 1));
  ASSERT_TRUE(first.ClickCheckBox(CheckMul));
  ASSERT_TRUE(first.SetSpinValue(UpDownMul1, 2));
  ASSERT_TRUE(first.SelectEntry(Combo1, 1));
  ASSERT_TRUE(first.SelectOption(Option3_2));
  ASSERT_TRUE(first.SetSpinValue(UpDown1, 2));
  ASSERT_TRUE(first.ClickCheckBox(CheckNewPage));
  ASSERT_TRUE(first.ClickCheckBox(CheckNoRepeat));
  ASSERT_TRUE(first.SelectOption(Option2_2));
  ASSERT_TRUE(first.ClickCheckBox(CheckAnswers));
  ASSERT_EQ(presets.Save("练习", first), std::nullopt);

  // The second window has had choices of its own that the saved ones must undo.
  ASSERT_TRUE(second.ClickCheckBox(CheckExp));
  EXPECT_EQ(presets.Names(), std::vector<std::string>{"练习"});
  second.SetSavedPresetNames(presets.Names());
  ASSERT_TRUE(second.SelectEntry(ComboPreset, 2));
  EXPECT_EQ(second.ChosenSavedPreset(), "练习");
  EXPECT_TRUE(second.IsUsable(CmdRemovePreset));
  ASSERT_EQ(presets.Apply("练习", second), std::nullopt);

  const WindowChoices saved = first.Choices();
  const WindowChoices applied = second.Choices();
  EXPECT_EQ(applied.subtract, saved.subtract);
  EXPECT_EQ(applied.multiply, saved.multiply);
  EXPECT_EQ(applied.subLimitText, "50");
  EXPECT_EQ(applied.borrow, BorrowMode::Borrow);
  EXPECT_EQ(applied.mulDigits1Text, "2");
  EXPECT_EQ(applied.operands, Operands::Three);
  EXPECT_EQ(applied.blank, BlankMode::Second);
  EXPECT_EQ(applied.perRowText, "2");
  EXPECT_FALSE(applied.renumberPerPage);
  EXPECT_TRUE(applied.noRepeat);
  EXPECT_EQ(applied.exportKind, ExportKind::Pdf);
  EXPECT_TRUE(applied.answers);
  EXPECT_FALSE(applied.vertical);
}

TEST_F(WindowSavedPresetsTest, APresetChoiceComesBackAndCanBeRemoved) {
  ASSERT_TRUE(first.SelectEntry(ComboPreset, 1));
  ASSERT_TRUE(first.MoveFocus(Text1));
  ASSERT_TRUE(first.EditText(Text1, "40"));
  ASSERT_EQ(presets.Save("乘法", first), std::nullopt);
  const std::optional<kinds::SavedPreset> kept =
      kinds::SavedPresetStore(folder.filePath("presets.json")).Find("乘法");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->options.mid(0, 4), (QStringList{"--preset", "times", "--count", "40"}));

  ASSERT_EQ(presets.Apply("乘法", second), std::nullopt);
  ASSERT_NE(second.ChosenPreset(), nullptr);
  EXPECT_EQ(second.ChosenPreset()->id, "times");
  EXPECT_EQ(second.Text(Text1), "40");
  EXPECT_FALSE(second.IsUsable(CheckA));

  ASSERT_EQ(presets.Remove("乘法"), std::nullopt);
  EXPECT_TRUE(presets.Names().empty());
  EXPECT_TRUE(presets.Apply("乘法", second).has_value());
  EXPECT_TRUE(presets.Remove("乘法").has_value());
}

}  // namespace
}  // namespace tandrel
