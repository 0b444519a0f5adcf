#pragma once

#include "sections/SectionedSheet.h"

namespace tandrel::test_support {

// "20 以内加减 6 道，100 以内加法 4 道": two sections of the window's own options.
inline sections::SheetPlan TwoSectionPlan() {
  sections::SheetPlan plan;
  sections::SectionPlan within20;
  within20.heading = "一、20以内加减";
  within20.choices.subtract = true;
  within20.choices.subLimitText = "20";
  within20.choices.countText = "6";
  within20.choices.perRowText = "3";
  sections::SectionPlan within100;
  within100.heading = "二、100以内加法";
  within100.choices.addLimitText = "100";
  within100.choices.countText = "4";
  within100.choices.perRowText = "2";
  within100.choices.blank = BlankMode::Second;
  plan.sections = {within20, within100};
  plan.exportKind = ExportKind::Text;
  plan.answers = true;
  return plan;
}

// A section drawn from the built-in catalogue's "9加几".
inline sections::SectionPlan NinePlusSection(int count) {
  sections::SectionPlan section;
  section.heading = "三、9加几";
  section.presetId = "rj-1a-9-plus";
  section.choices.countText = std::to_string(count);
  return section;
}

}  // namespace tandrel::test_support
