#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "generation/Messages.h"
#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// The file of copy `copyIndex` (from 0) of `copies`: the path itself for a single copy;
// otherwise every copy numbered before the extension, as wide as the largest number, so the
// files sort in order: "卷.txt" gives "卷-01.txt" … "卷-30.txt".
QString CopyPath(const QString& path, int copyIndex, int copies);

// Writes the generated copies of `plan` in the sheet's format: a text file, a workbook or a Word
// document per copy (named by CopyPath), or one PDF of all copies at `path`. A plain plan
// (IsPlainSheet) is written exactly as the window's own options are. A file that cannot be written
// is reported through `dialogs` ("错误", the path and the reason) and ends the export. Returns the
// files written, or nothing after a failure.
std::optional<std::vector<QString>> ExportSheets(const std::vector<SectionedSheet>& copies,
                                                 const SheetPlan& plan, const QString& path,
                                                 Dialogs& dialogs, ProgressSink& progress);

}  // namespace tandrel::sections
