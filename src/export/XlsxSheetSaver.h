#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tandrel {

class MemorySheet;

// Writes `sheet` as the only worksheet of an .xlsx workbook at `path`. The workbook is built
// in a temporary file beside `path` and renamed into place, so `path` ends up holding the
// whole new workbook or, after a failure, whatever it held before. Returns the reason in
// Chinese (UTF-8) when the workbook could not be written. The same sheet always gives the
// same bytes.
std::optional<std::string> SaveSheetAsXlsx(const MemorySheet& sheet, const QString& path);

}  // namespace tandrel
