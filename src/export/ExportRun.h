#pragma once

#include <QDateTime>
#include <QString>

#include "export/WorksheetWriter.h"
#include "generation/Generation.h"
#include "generation/Messages.h"

namespace tandrel {

// "题目列表" + date digits + time digits + ".TXT"/".XLSX" in `folder`.
QString DefaultOutputPath(ExportKind kind, const QDateTime& now, const QString& folder);

// Replaces an older file at `path`, runs the row loop with progress and saves. A file that
// cannot be written is reported through `dialogs` ("错误", the path and the reason) and
// nothing half-written is left. Returns true when the file was written.
bool RunExport(const GeneratedWorksheet& worksheet, const QString& path, Dialogs& dialogs,
               ProgressSink& progress);

}  // namespace tandrel
