/*
 * Writes a sheet plan as name=value lines: first the numbering, then for each section its heading
 * followed by either preset lines or full option lines. Layout values come from SectionSettings,
 * while modes, random digits and blank come from the window's raw choices. The same plan always
 * gives the same text, since every line is written in a fixed order.
 */
#include "sections/PlanText.h"

#include "generation/Generation.h"
#include "sections/SheetGeneration.h"

namespace tandrel::sections {

namespace {

// The selected blank option as the window numbers its items; -1 when none is selected.
int BlankIndex(const WindowChoices& choices) {
  // -1 stands for no selection; otherwise the stored value is written as the window's item number.
  return choices.blank ? static_cast<int>(*choices.blank) : -1;
}

void AddLine(std::string& text, const char* name, const std::string& value) {
  text += name;
  text += '=';
  text += value;
  // The value goes in unchanged after '=', and every line ends in a newline, including the last.
  text += '\n';
}

void AddLine(std::string& text, const char* name, int value) {
  // Values that convert to int, such as `vertical`, print as numbers.
  AddLine(text, name, std::to_string(value));
}

// A preset decides the exercises itself; only the layout is the section's own.
void AddPresetSection(std::string& text, const SectionPlan& section) {
  // Only the count and layout come from the section's settings; the exercises come from the preset
  // named by presetId.
  const WorksheetSettings settings = SectionSettings(section);
  AddLine(text, "preset", section.presetId);
  AddLine(text, "count", settings.problemCount);
  AddLine(text, "perRow", settings.perRow);
  AddLine(text, "vertical", settings.vertical);
  // Only a choice made over the preset's own, so that a plan without one reads as before.
  const kinds::PresetOverrides& overrides = section.overrides;
  if (overrides.form) {
    // WordIndexOf's result is used without a check, so the override must be one listed in
    // kFormWords. The word written is the pair's first member.
    AddLine(text, "form",
            kinds::kFormWords[*kinds::WordIndexOf(kinds::kFormWords, *overrides.form)].first);
  }
  if (overrides.blank) {
    AddLine(text, "blank",
            kinds::kBlankWords[*kinds::WordIndexOf(kinds::kBlankWords, *overrides.blank)].first);
  }
}

void AddOptionsSection(std::string& text, const SectionPlan& section) {
  const WindowChoices& choices = section.choices;
  const WorksheetSettings settings = SectionSettings(section);
  // One character for each operation, with a dot where it is off: add and divide alone give
  // "+../".
  AddLine(text, "operations",
          std::string{settings.add ? '+' : '.', settings.subtract ? '-' : '.',
                      settings.multiply ? '*' : '.', settings.divide ? '/' : '.'});
  AddLine(text, "numbers", settings.operandCount);
  AddLine(text, "mixed", settings.mixed);
  AddLine(text, "addLimit", settings.addLimit);
  // The modes are written as the enum's integer value, not as a word.
  AddLine(text, "addMode", static_cast<int>(choices.carry));
  AddLine(text, "subLimit", settings.subLimit);
  AddLine(text, "subMode", static_cast<int>(choices.borrow));
  // Both digit counts share one line, so a pair (2, 1) writes "mulDigits=2,1".
  AddLine(text, "mulDigits",
          std::to_string(settings.mulBoxes.first) + ',' + std::to_string(settings.mulBoxes.second));
  // 0 means random digits are off; otherwise the line gives the random digit count.
  AddLine(text, "mulRandom", choices.mul.random ? choices.mul.randomDigits : 0);
  AddLine(text, "divDigits",
          std::to_string(settings.divBoxes.first) + ',' + std::to_string(settings.divBoxes.second));
  AddLine(text, "divRandom", choices.div.random ? choices.div.randomDigits : 0);
  AddLine(text, "divMode", static_cast<int>(choices.division));
  AddLine(text, "blank", BlankIndex(choices));
  AddLine(text, "count", settings.problemCount);
  AddLine(text, "perRow", settings.perRow);
  AddLine(text, "vertical", settings.vertical);
  AddLine(text, "noRepeat", settings.noRepeat);
}

}  // namespace

std::string CanonicalPlanText(const SheetPlan& plan) {
  std::string text;
  // Any numbering other than Continuous is written as per-section.
  AddLine(text, "numbering",
          plan.numbering == Numbering::Continuous ? "continuous" : "per-section");
  for (const SectionPlan& section : plan.sections) {
    AddLine(text, "section", section.heading);
    // An empty presetId picks the option form, so a section is written one way or the other, never
    // both.
    if (section.presetId.empty()) {
      AddOptionsSection(text, section);
    } else {
      AddPresetSection(text, section);
    }
  }
  return text;
}

}  // namespace tandrel::sections
