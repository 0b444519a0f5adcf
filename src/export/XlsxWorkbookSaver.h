#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tandrel {

class MemoryWorkbook;

// Writes `workbook` as an .xlsx file at `path`, its sheets in their order, by the rule of
// SaveWholeFile: `path` ends up holding the whole new workbook or, after a failure, whatever it
// held before. Returns the reason in Chinese (UTF-8) when the workbook could not be written.
// The same workbook always gives the same bytes.
std::optional<std::string> SaveWorkbookAsXlsx(const MemoryWorkbook& workbook, const QString& path);

}  // namespace tandrel
