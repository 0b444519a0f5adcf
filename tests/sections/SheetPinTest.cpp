// Pins (plan, seed) → 卷号 → exercises across versions: a plain sheet, a preset and a sheet of
// sections with copies, each with a fixed seed, its exact sheet numbers and exact exercises.
// A change of the exercise model, the generators or the sheet number that moves any of these
// breaks every printed copy that a teacher rebuilds from its 卷号.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sections/SheetGeneration.h"
#include "stores/CatalogueFiles.h"
#include "support/RecordingDialogs.h"
#include "support/SheetPlans.h"

namespace tandrel::sections {
namespace {

const kinds::Catalogue& BuiltIn() {
  static const kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  return load.catalogue;
}

// "12＋(3)=15": the exercise's line with its blank's answer in parentheses.
std::string LineText(const Exercise& exercise) {
  std::string text;
  for (int part = 0; part < kRowPartCount; ++part) {
    const std::string shown = PartText(exercise, part);
    text += IsBlankPart(exercise, part) ? "(" + shown + ")" : shown;
  }
  return text;
}

// Per copy: its sheet number, then every exercise of every section.
std::vector<std::vector<std::string>> Copies(const SheetPlan& plan, std::uint32_t seed) {
  test_support::RecordingDialogs dialogs;
  NullProgress progress;
  const auto copies = GenerateCopies(plan, &BuiltIn(), seed, dialogs, progress);
  EXPECT_TRUE(copies.has_value());
  std::vector<std::vector<std::string>> texts;
  for (const SectionedSheet& copy : copies.value_or(std::vector<SectionedSheet>{})) {
    std::vector<std::string>& lines = texts.emplace_back();
    lines.push_back(copy.sheetNumber);
    EXPECT_TRUE(SeedOfSheetNumber(copy.sheetNumber, plan).has_value()) << copy.sheetNumber;
    for (const SheetSection& section : copy.sections) {
      for (const Exercise& exercise : section.worksheet.exercises) {
        lines.push_back(LineText(exercise));
      }
    }
  }
  return texts;
}

SheetPlan PlainPlan() {
  SheetPlan plan;
  SectionPlan section;
  section.choices.subtract = section.choices.multiply = section.choices.divide = true;
  section.choices.operands = Operands::Three;
  section.choices.mixed = true;
  section.choices.blank = BlankMode::Random;
  section.choices.countText = "6";
  plan.sections = {section};
  return plan;
}

SheetPlan PresetPlan() {
  SheetPlan plan;
  plan.sections = {test_support::NinePlusSection(5)};
  return plan;
}

SheetPlan SectionsWithCopies() {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.copies = 2;
  return plan;
}

TEST(SheetPin, PlansAndSeedsGiveTheSameSheetNumbersAndExercises) {
  const struct {
    const char* name;
    SheetPlan plan;
    std::uint32_t seed;
    std::vector<std::vector<std::string>> expected;
  } cases[] = {
      {"plain sheet",
       PlainPlan(),
       2024,
       {{"003YHMJ2", "5×4－10=(10)", "30－(7)×4=2", "(3)＋1－3=1", "5＋(3)－6=2", "9×1＋6=(15)",
         "2＋6×(1)=8"}}},
      {"preset",
       PresetPlan(),
       77,
       {{"0004V7JM", "8＋9=(17)", "9＋6=(15)", "9＋7=(16)", "5＋9=(14)", "3＋9=(12)"}}},
      {"sections with copies",
       SectionsWithCopies(),
       0xABCDE,
       {{"1AYDXD8F", "6－5=(1)", "12－11=(1)", "18＋1=(19)", "13＋4=(17)", "11－1=(10)", "8＋1=(9)",
         "69＋(0)=69", "15＋(22)=37", "70＋(2)=72", "12＋(77)=89"},
        {"N3T5F2RG", "14＋4=(18)", "12－11=(1)", "10－10=(0)", "8－5=(3)", "7－6=(1)", "10－10=(0)",
         "31＋(41)=72", "46＋(2)=48", "88＋(1)=89", "24＋(71)=95"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Copies(c.plan, c.seed), c.expected);
  }
}

}  // namespace
}  // namespace tandrel::sections
