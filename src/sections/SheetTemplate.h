#pragma once

#include <QByteArray>
#include <QString>

#include "kinds/PresetCatalogue.h"
#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// A sheet template: a sheet's plan as one readable JSON file. The sheet-wide fields
// ("title", "numbering", "copies", "answerPlacement", "format", "answers", "renumberPages") and a
// list of "sections", each with its "heading" and either a "preset" id with "count", "perRow" and
// "vertical", or the window's options under the command line's own names ("ops", "numbers",
// "addLimit", "addMode", …). Fields left out keep the window's start-up state.
struct TemplateLoad {
  SheetPlan plan;
  QString error;  // empty when the file was usable; otherwise the line or section at fault
};

// Reads and checks a template: unknown fields, wrong types, values out of range and presets
// that `catalogue` does not know are refused. `catalogue` may be null: then no preset is known.
TemplateLoad ParseSheetTemplate(const QByteArray& json, const kinds::Catalogue* catalogue);
// Ten sections of every field take some 10 KB; a template longer than this is no template.
inline constexpr qint64 kTemplateSizeLimit = 256 * 1024;
TemplateLoad LoadSheetTemplate(const QString& path, const kinds::Catalogue* catalogue);

// Why `text` cannot be a heading or title of at most `maxLength` characters: more than one line,
// too long, or a character a text file cannot hold (GBK). The title's bound is kMaxTitleLength.
std::optional<QString> LineProblem(const QString& text, int maxLength);
std::optional<QString> TitleProblem(const QString& title);

// The template of `plan`, every field written out, indented, in UTF-8.
QByteArray SheetTemplateJson(const SheetPlan& plan);
// Saves the template of `plan` whole or not at all; the reason in Chinese when it was not.
std::optional<QString> SaveSheetTemplate(const SheetPlan& plan, const QString& path);

}  // namespace tandrel::sections
