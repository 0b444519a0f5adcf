// Saving the window's choices and putting them back, through the file the command line uses.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/GenerateOptions.h"
#include "app/PresetOptions.h"
#include "app/WindowOptions.h"
#include "app/WindowSavedPresets.h"
#include "stores/CatalogueFiles.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using enum Control;

// One built-in preset, id "times", with a single multiplication step. Both windows get it, so a
// preset saved from one window can be found again in the other by that id.
WindowPreset TimesTable() {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Multiply}};
  kind.numbers = {{{2, 6}, 1, {}}, {{1, 9}, 1, {}}};
  return {"times", "表内乘法", "表内乘法", kinds::ExerciseSpace({kind})};
}

class WindowSavedPresetsTest : public ::testing::Test {
 protected:
  // This relies on folder being declared before presets: members start in declaration order, so
  // folder.filePath already names the temporary folder. Likewise dialogs exists before the two
  // windows take it.
  WindowSavedPresetsTest() : presets(kinds::SavedPresetStore(folder.filePath("presets.json"))) {
    for (WindowModel* window : {&first, &second}) {
      // With one built-in preset and no saved names, PresetList entry 1 is "times". Saved names
      // come after it, so the first saved preset is entry 2 in the tests below.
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
  ASSERT_TRUE(first.ClickCheckBox(SubtractionCheck));
  ASSERT_TRUE(first.SetSpinValue(SubLimitSpin, 50));
  ASSERT_TRUE(first.SelectEntry(BorrowList, 1));
  ASSERT_TRUE(first.ClickCheckBox(MultiplicationCheck));
  ASSERT_TRUE(first.SetSpinValue(MulDigits1Spin, 2));
  ASSERT_TRUE(first.SelectEntry(OperandCountList, 1));
  ASSERT_TRUE(first.SelectOption(SecondBlankOption));
  ASSERT_TRUE(first.SetSpinValue(PerRowSpin, 2));
  ASSERT_TRUE(first.ClickCheckBox(RenumberCheck));
  ASSERT_TRUE(first.ClickCheckBox(NoRepeatCheck));
  ASSERT_TRUE(first.SelectOption(PdfExportOption));
  ASSERT_TRUE(first.ClickCheckBox(AnswersCheck));
  // Save, Apply and Remove return nothing on success; a returned value means the call was refused.
  ASSERT_EQ(presets.Save("练习", first), std::nullopt);

  // The second window has had choices of its own that the saved ones must undo.
  ASSERT_TRUE(second.ClickCheckBox(VerticalFormsCheck));
  EXPECT_EQ(presets.Names(), std::vector<std::string>{"练习"});
  // Feeding the store's names into the window is what puts "练习" into PresetList as entry 2.
  second.SetSavedPresetNames(presets.Names());
  ASSERT_TRUE(second.SelectEntry(PresetList, 2));
  EXPECT_EQ(second.ChosenSavedPreset(), "练习");
  EXPECT_TRUE(second.IsUsable(RemovePresetButton));
  ASSERT_EQ(presets.Apply("练习", second), std::nullopt);

  const WindowChoices saved = first.Choices();
  const WindowChoices applied = second.Choices();
  EXPECT_EQ(applied.subtract, saved.subtract);
  EXPECT_EQ(applied.multiply, saved.multiply);
  EXPECT_EQ(applied.subLimitText, "50");
  EXPECT_EQ(applied.borrow, BorrowMode::Borrow);
  EXPECT_EQ(applied.mul.first, "2");
  EXPECT_EQ(applied.operands, Operands::Three);
  EXPECT_EQ(applied.blank, BlankMode::Second);
  EXPECT_EQ(applied.perRowText, "2");
  // RenumberCheck was clicked away from its start-up state, so false here is the saved choice and
  // not a default.
  EXPECT_FALSE(applied.renumberPerPage);
  EXPECT_TRUE(applied.noRepeat);
  EXPECT_EQ(applied.exportKind, ExportKind::Pdf);
  EXPECT_TRUE(applied.answers);
  // Vertical forms were set only in the second window and are cleared by the apply, so applying
  // undoes choices that were not saved.
  EXPECT_FALSE(applied.vertical);
}

TEST_F(WindowSavedPresetsTest, APresetChoiceComesBackAndCanBeRemoved) {
  ASSERT_TRUE(first.SelectEntry(PresetList, 1));
  ASSERT_TRUE(first.MoveFocus(CountBox));
  ASSERT_TRUE(first.EditText(CountBox, "40"));
  ASSERT_EQ(presets.Save("乘法", first), std::nullopt);
  // A fresh store on the same file reads back what Save wrote, so this checks the file itself and
  // not only the object that saved it.
  const std::optional<kinds::SavedPreset> kept =
      kinds::SavedPresetStore(folder.filePath("presets.json")).Find("乘法");
  ASSERT_TRUE(kept.has_value());
  // The saved options begin as command-line arguments: the preset id, then the count typed into
  // CountBox.
  EXPECT_EQ(kept->options.mid(0, 4), (QStringList{"--preset", "times", "--count", "40"}));

  ASSERT_EQ(presets.Apply("乘法", second), std::nullopt);
  ASSERT_NE(second.ChosenPreset(), nullptr);
  EXPECT_EQ(second.ChosenPreset()->id, "times");
  EXPECT_EQ(second.Text(CountBox), "40");
  EXPECT_FALSE(second.IsUsable(AdditionCheck));
  EXPECT_EQ(second.ChosenOverrides(), kinds::PresetOverrides{});

  ASSERT_EQ(presets.Remove("乘法"), std::nullopt);
  EXPECT_TRUE(presets.Names().empty());
  // Once removed, the name is gone: applying it or removing it again both return a value, the sign
  // of a refused call.
  EXPECT_TRUE(presets.Apply("乘法", second).has_value());
  EXPECT_TRUE(presets.Remove("乘法").has_value());
}

// The built-in catalogue in the window: each generation of an edition is an edition of its own
// in the first cascaded list, and a teacher of the revised 人教版 finds 一年级下册's written
// sums under it, not under the older books.
TEST(BuiltInPresetsInTheWindow, EachGenerationOfAnEditionIsAnEditionOfItsOwn) {
  const kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  ASSERT_EQ(load.error, "");
  test_support::RecordingDialogs dialogs;
  WindowModel window{dialogs};
  window.SetPresets(WindowPresets(load.catalogue));
  window.SetSavedPresetNames({});
  // "自定义" comes first and then one group per edition generation. The lambda's index counts from
  // that first group, so 1 is the older 人教版 and 2 the revised one.
  const std::vector<PresetGroup> groups = window.PresetGroups();
  std::vector<std::string> editions;
  for (const PresetGroup& group : groups) editions.push_back(group.name);
  EXPECT_EQ(editions, (std::vector<std::string>{"自定义", "人教版（旧版）", "人教版（新版）",
                                                "北师大版（旧版）", "北师大版（新版）",
                                                "苏教版（旧版）", "苏教版（新版）"}));
  const auto writtenSums = [&groups](std::size_t group) -> std::optional<int> {
    for (const PresetTerm& term : groups[group].terms) {
      for (const PresetChoice& choice : term.choices) {
        // A choice counts only under the term "一年级下册" with a caption starting with the
        // written-sums heading. Its entry is the PresetList index that selects it.
        if (term.name == "一年级下册" && choice.caption.starts_with("100以内的笔算加、减法：")) {
          return choice.entry;
        }
      }
    }
    return std::nullopt;
  };
  EXPECT_FALSE(writtenSums(1).has_value());
  const std::optional<int> entry = writtenSums(2);
  ASSERT_TRUE(entry.has_value());
  ASSERT_TRUE(window.SelectEntry(PresetList, *entry));
  ASSERT_NE(window.ChosenPreset(), nullptr);
  EXPECT_TRUE(window.ChosenPreset()->id.starts_with("rj2-1b-")) << window.ChosenPreset()->id;
}

// The blank and the form chosen over a preset's own are saved with it and come back.
TEST_F(WindowSavedPresetsTest, APresetsBlankAndFormComeBack) {
  struct Case {
    const char* name;
    kinds::PresetOverrides chosen;
    QStringList options;
  };
  // Each case pairs the overrides with the options they must save: Written is saved as "--form
  // vertical" and Row as "--form rows". When both are set, "--blank" comes before "--form".
  const std::vector<Case> cases{
      {"written", {PracticeForm::Written}, {"--preset", "times", "--form", "vertical"}},
      {"any_number",
       {std::nullopt, kinds::BlankPlace::AnyNumber},
       {"--preset", "times", "--blank", "any"}},
      {"second_in_rows",
       {PracticeForm::Row, kinds::BlankPlace::Second},
       {"--preset", "times", "--blank", "second", "--form", "rows"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Going through entry 0 and back to the preset chooses it afresh, so the assert below sees
    // only this case's overrides.
    ASSERT_TRUE(first.SelectEntry(PresetList, 0));
    ASSERT_TRUE(first.SelectEntry(PresetList, 1));
    if (row.chosen.form) {
      ASSERT_TRUE(first.ChoosePresetForm(*row.chosen.form));
    }
    if (row.chosen.blank) {
      ASSERT_TRUE(first.ChoosePresetBlank(*row.chosen.blank));
    }
    ASSERT_EQ(first.ChosenOverrides(), row.chosen);
    ASSERT_EQ(presets.Save(row.name, first), std::nullopt);
    const std::optional<kinds::SavedPreset> kept =
        kinds::SavedPresetStore(folder.filePath("presets.json")).Find(row.name);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->options.mid(0, row.options.size()), row.options);
    // The second window is moved to entry 0 first, so the overrides it shows after Apply come from
    // the saved preset alone.
    ASSERT_TRUE(second.SelectEntry(PresetList, 0));
    ASSERT_EQ(presets.Apply(row.name, second), std::nullopt);
    EXPECT_EQ(second.ChosenOverrides(), row.chosen);
  }
}

// A fill-in chosen on the line over a preset's own written form is practised in rows, and the
// line is told so.
TEST(PresetChoicesOnTheLine, AFillInTurnsAWrittenFormToRowsAndSaysSo) {
  kinds::ExerciseKind kind;
  kind.steps = {{kinds::Operation::Add}};
  kind.numbers = {{{10, 99}, 1, {}}, {{10, 99}, 1, {}}};
  kind.form = PracticeForm::Written;
  test_support::RecordingDialogs dialogs;
  WindowModel window(dialogs);
  window.SetPresets({{"columns", "笔算加法", "笔算加法", kinds::ExerciseSpace({kind})}});
  GenerateRequest request;
  request.preset = QStringLiteral("columns");
  // Blank index 2 asks for the second number. ApplyToWindow must accept it, switch the preset's
  // Written form to Row with blank Second, and add exactly one correction line.
  request.blankIndex = 2;  // second
  QStringList corrections;
  EXPECT_EQ(ApplyToWindow(request, window, corrections), std::nullopt);
  EXPECT_EQ(window.ChosenOverrides(),
            (kinds::PresetOverrides{PracticeForm::Row, kinds::BlankPlace::Second}));
  EXPECT_EQ(
      corrections,
      QStringList{QStringLiteral("提示: 填空题以横式出题，题目模板“columns”的竖式计算改为横式")});
}

}  // namespace
}  // namespace tandrel
