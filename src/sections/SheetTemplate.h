#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kinds/Catalogue.h"
#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// A sheet template: a sheet's plan as one readable JSON file. The sheet-wide fields
// ("title", "numbering", "copies", "answerPlacement", "format", "answers", "renumberPages") and a
// list of "sections", each with its "heading" and either a "preset" id with "count", "perRow" and
// "vertical", or the window's options under the command line's own names ("ops", "numbers",
// "addLimit", "addMode", …). Fields left out keep the window's start-up state.
struct TemplateLoad {
  SheetPlan plan;
  std::string error;  // empty when the file was usable; otherwise the line or section at fault
};

// The first character of a heading (UTF-8) that a text worksheet cannot write, if any. The
// desktop passes its GBK check (files/GbkText.h); a reader given none takes every heading.
using UnwritableCharacter = std::function<std::optional<std::string>(const std::string&)>;

// Reads and checks a template's UTF-8 text: unknown fields, wrong types, values out of range,
// headings that `unwritable` refuses and presets that `catalogue` does not know are refused.
// `catalogue` may be null: then no preset is known.
TemplateLoad ParseSheetTemplate(std::string_view json, const kinds::Catalogue* catalogue,
                                const UnwritableCharacter& unwritable);

// Why `text` cannot be a heading or title of at most `maxLength` characters: more than one line,
// too long, or a character that `unwritable` names. The title's bound is kMaxTitleLength.
std::optional<std::string> LineProblem(const std::string& text, int maxLength,
                                       const UnwritableCharacter& unwritable);
std::optional<std::string> TitleProblem(const std::string& title,
                                        const UnwritableCharacter& unwritable);

// The template of `plan`, every field written out, indented, in UTF-8.
std::string SheetTemplateJson(const SheetPlan& plan);

}  // namespace tandrel::sections
