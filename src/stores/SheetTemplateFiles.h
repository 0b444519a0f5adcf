#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "sections/SheetTemplate.h"

namespace tandrel::sections {

// Sheet templates on the desktop: read from and saved to files, their headings checked
// against GBK, which the text worksheets are written in.

// Ten sections of every field take some 10 KB; a template longer than this is no template.
inline constexpr qint64 kTemplateSizeLimit = 256 * 1024;

// ParseSheetTemplate with the headings a text worksheet can write.
TemplateLoad ParseSheetTemplate(std::string_view json, const kinds::Catalogue* catalogue);
TemplateLoad LoadSheetTemplate(const QString& path, const kinds::Catalogue* catalogue);
// TitleProblem with the characters a text worksheet can write.
std::optional<QString> TitleProblem(const QString& title);

// Saves the template of `plan` whole or not at all; the reason in Chinese when it was not.
std::optional<QString> SaveSheetTemplate(const SheetPlan& plan, const QString& path);

}  // namespace tandrel::sections
