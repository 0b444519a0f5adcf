/*
 * Checks that GenerateCopies turns a SheetPlan of sections into SectionedSheet copies that keep
 * the right settings and numbering, differ from copy to copy, can be rebuilt from their sheet
 * numbers, and report failures through a dialog. BuiltIn loads the catalogue once for all tests.
 * Generate wraps the call and returns an empty list on failure. TableText flattens a sheet's
 * exercises into one comparable string. The last test checks that a short preset asks the user
 * only once for all copies.
 */
#include <gtest/gtest.h>

#include <set>

#include "sections/SheetGeneration.h"
#include "stores/CatalogueFiles.h"
#include "support/GenerateFromChoices.h"
#include "support/RecordingDialogs.h"
#include "support/SheetPlans.h"

namespace tandrel::sections {
namespace {

using test_support::RecordingDialogs;
using test_support::RecordingProgress;

// The function-local static loads the built-in catalogue on the first call only; every later test
// gets a reference to that same catalogue.
const kinds::Catalogue& BuiltIn() {
  static const kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  return load.catalogue;
}

// Each call gets fresh recording dialogs and a silent progress sink. When generation fails, the
// test is marked failed but goes on, and the caller gets an empty vector.
std::vector<SectionedSheet> Generate(const SheetPlan& plan, std::uint32_t seed) {
  RecordingDialogs dialogs;
  NullProgress progress;
  std::optional<std::vector<SectionedSheet>> copies =
      GenerateCopies(plan, &BuiltIn(), seed, dialogs, progress);
  // The failure message shows the first dialog's text, which names the refusal. The check for an
  // empty list keeps an empty failure from indexing shown[0].
  EXPECT_TRUE(copies.has_value()) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text);
  return copies.value_or(std::vector<SectionedSheet>{});
}

// Appends each part of each exercise, section after section, with a "|" after every part. A blank
// part is written as "_", so its answer is left out. Two sheets give the same text only when their
// shown exercises and blank places match. Headings and section numbers are not part of the text.
std::string TableText(const SectionedSheet& sheet) {
  std::string text;
  for (const SheetSection& section : sheet.sections) {
    for (const Exercise& exercise : section.worksheet.exercises) {
      for (int part = 0; part < kRowPartCount; ++part) {
        text += (IsBlankPart(exercise, part) ? "_" : PartText(exercise, part)) + '|';
      }
    }
  }
  return text;
}

// Sections 0 and 1 come from TwoSectionPlan and section 2 is a preset with 5 exercises. Section 0
// asks for Text and no answers, yet all three sections come out as Pdf with answers. Count,
// per-row and blank mode stay per section.
TEST(GenerateCopies, SectionsKeepTheirOwnChoicesAndTakeTheSheetWideOnes) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(5));
  plan.exportKind = ExportKind::Pdf;
  plan.answers = true;
  plan.renumberPerPage = false;
  plan.sections[0].choices.answers = false;  // the sheet's choice wins
  plan.sections[0].choices.exportKind = ExportKind::Text;
  const std::vector<SectionedSheet> copies = Generate(plan, 1234);
  ASSERT_EQ(copies.size(), 1U);
  const SectionedSheet& sheet = copies[0];
  ASSERT_EQ(sheet.sections.size(), 3U);
  // Counts 6 and 4 are those of TwoSectionPlan's sections; 5 is the count passed to
  // NinePlusSection. The per-row values 3, 2, 4 are expected in the same order.
  const std::array<int, 3> counts{6, 4, 5};
  const std::array<int, 3> perRow{3, 2, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    const WorksheetSettings& settings = sheet.sections[i].worksheet.settings;
    EXPECT_EQ(sheet.sections[i].heading, plan.sections[i].heading);
    EXPECT_EQ(settings.problemCount, counts[i]);
    EXPECT_EQ(sheet.sections[i].worksheet.exercises.size(), static_cast<std::size_t>(counts[i]));
    EXPECT_EQ(settings.perRow, perRow[i]);
    EXPECT_EQ(settings.exportKind, ExportKind::Pdf);
    EXPECT_TRUE(settings.answers);
    EXPECT_FALSE(settings.renumberPerPage);
  }
  EXPECT_EQ(sheet.sections[1].worksheet.settings.blankMode, BlankMode::Second);
  EXPECT_NE(sheet.sections[2].worksheet.descriptionText.find("9加几"), std::string::npos);
  EXPECT_EQ(sheet.exportKind, ExportKind::Pdf);
  EXPECT_TRUE(sheet.answers);
  EXPECT_FALSE(sheet.renumberPerPage);
}

// With continuous numbering, each section starts after the exercises before it: 1, then 1 + 6 = 7,
// then 7 + 4 = 11. With per-section numbering, every section starts at 1 and the exercises
// themselves do not change.
TEST(GenerateCopies, NumbersRunOnOrRestartPerSection) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(5));
  plan.numbering = Numbering::Continuous;
  const SectionedSheet continuous = Generate(plan, 7)[0];
  EXPECT_EQ(continuous.sections[0].firstNumber, 1);
  EXPECT_EQ(continuous.sections[1].firstNumber, 7);
  EXPECT_EQ(continuous.sections[2].firstNumber, 11);
  plan.numbering = Numbering::PerSection;
  const SectionedSheet perSection = Generate(plan, 7)[0];
  for (const SheetSection& section : perSection.sections) EXPECT_EQ(section.firstNumber, 1);
  EXPECT_EQ(perSection.numbering, Numbering::PerSection);
  // The numbering is not part of the exercises.
  EXPECT_EQ(TableText(continuous), TableText(perSection));
}

// A null catalogue is passed, which is enough for TwoSectionPlan but could not resolve a preset.
// All 20 copies must differ in their exercises and their sheet numbers.
TEST(GenerateCopies, EveryCopyHasItsOwnExercisesAndSheetNumber) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.copies = 20;
  RecordingProgress progress;
  RecordingDialogs dialogs;
  const auto copies = GenerateCopies(plan, nullptr, 99, dialogs, progress);
  ASSERT_TRUE(copies.has_value());
  ASSERT_EQ(copies->size(), 20U);
  std::set<std::string> tables;
  std::set<std::string> numbers;
  for (const SectionedSheet& copy : *copies) {
    tables.insert(TableText(copy));
    numbers.insert(copy.sheetNumber);
    // The sections of one copy draw from different seeds.
    EXPECT_NE(copy.sections[0].worksheet.seed, copy.sections[1].worksheet.seed);
  }
  EXPECT_EQ(tables.size(), 20U);
  EXPECT_EQ(numbers.size(), 20U);
  // One progress count per exercise of every copy, counting on across copies.
  ASSERT_EQ(progress.counts.size(), 200U);
  // 200 = 20 copies × (6 + 4) exercises. A sorted list ending at 200 shows that the count keeps
  // rising across copies instead of restarting for each one.
  EXPECT_EQ(progress.counts.back(), 200);
  EXPECT_TRUE(std::is_sorted(progress.counts.begin(), progress.counts.end()));
}

// Each copy's sheet number is decoded back to a seed. A single-copy plan run with that seed must
// rebuild the same number and exercises, answers included. This works because the number of copies
// is not part of the sheet number.
TEST(GenerateCopies, ACopyComesBackFromItsSheetNumber) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(5));
  plan.copies = 6;
  const std::vector<SectionedSheet> copies = Generate(plan, 0xFFFFF0);
  SheetPlan single = plan;
  single.copies = 1;
  for (const SectionedSheet& copy : copies) {
    SCOPED_TRACE(copy.sheetNumber);
    const std::optional<std::uint32_t> seed = SeedOfSheetNumber(copy.sheetNumber, plan);
    ASSERT_TRUE(seed.has_value());
    const SectionedSheet again = Generate(single, *seed)[0];
    EXPECT_EQ(again.sheetNumber, copy.sheetNumber);
    EXPECT_EQ(TableText(again), TableText(copy));
    for (std::size_t i = 0; i < copy.sections.size(); ++i) {
      EXPECT_EQ(again.sections[i].worksheet.exercises, copy.sections[i].worksheet.exercises);
    }
  }
}

// The first section must match what GenerateFromChoices gives for its choices with the run's own
// seed. So the first section of the first copy uses the seed unchanged.
TEST(GenerateCopies, TheFirstSectionDrawsAsAPlainRunOfTheSameSeed) {
  const SheetPlan plan = test_support::TwoSectionPlan();
  const SectionedSheet sheet = Generate(plan, 4321)[0];
  const std::optional<GeneratedWorksheet> plain =
      test_support::GenerateFromChoices(plan.sections[0].choices, 4321);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(sheet.sections[0].worksheet.exercises, plain->exercises);  // answers included
}

// Each case breaks one part of a valid plan. The expected fragment starts with the 1-based number
// of the broken section where one applies; the errors about the whole plan (no sections, too many
// copies) carry no section prefix.
TEST(GenerateCopies, RefusalsNameTheSection) {
  struct Case {
    const char* name;
    void (*spoil)(SheetPlan&);
    const char* expected;
  };
  const Case cases[] = {
      {"unknown preset", [](SheetPlan& plan) { plan.sections[1].presetId = "no-such-unit"; },
       "第 2 个分组：\n未知的题目模板：no-such-unit"},
      {"no operation",
       [](SheetPlan& plan) {
         plan.sections[1].choices.add = false;
         plan.sections[1].choices.subtract = false;
       },
       "第 2 个分组：\n无法开始：没有选择运算"},
      {"divisor longer than dividend",
       [](SheetPlan& plan) { plan.sections[0].choices.div.second = "2"; },
       "第 1 个分组：\n无法开始：被除数的位数（1）小于除数的位数（2）"},
      {"no sections", [](SheetPlan& plan) { plan.sections.clear(); }, "至少要有一个分组"},
      {"too many copies", [](SheetPlan& plan) { plan.copies = kMaxCopies + 1; }, "份数"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetPlan plan = test_support::TwoSectionPlan();
    c.spoil(plan);
    RecordingDialogs dialogs;
    NullProgress progress;
    EXPECT_FALSE(GenerateCopies(plan, &BuiltIn(), 1, dialogs, progress).has_value());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown[0].text.find(c.expected), std::string::npos) << dialogs.shown[0].text;
  }
}

// A preset section asks for 100 exercises, which the test name says is more than the preset has.
// Refusing ends the run after one question. Accepting also asks only once for all 3 copies, and
// even the last copy still holds all 100 exercises.
TEST(GenerateCopies, APresetWithTooFewExercisesAsksOnceForAllCopies) {
  SheetPlan plan;
  plan.sections = {test_support::NinePlusSection(100)};
  plan.copies = 3;
  RecordingDialogs refusing(false);
  NullProgress progress;
  EXPECT_FALSE(GenerateCopies(plan, &BuiltIn(), 1, refusing, progress).has_value());
  ASSERT_EQ(refusing.asked.size(), 1U);
  RecordingDialogs accepting(true);
  const auto copies = GenerateCopies(plan, &BuiltIn(), 1, accepting, progress);
  ASSERT_TRUE(copies.has_value());
  EXPECT_EQ(accepting.asked.size(), 1U);
  EXPECT_EQ(copies->at(2).sections[0].worksheet.exercises.size(), 100U);
}

}  // namespace
}  // namespace tandrel::sections
