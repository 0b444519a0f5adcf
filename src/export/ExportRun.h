#pragma once

#include <QDateTime>
#include <QString>

#include "export/WorksheetWriter.h"
#include "files/TemporaryFolder.h"
#include "generation/Dialogs.h"
#include "generation/Generation.h"
#include "generation/ProgressSink.h"

namespace tandrel {

// "题目列表" + date digits + time digits + ".TXT"/".XLSX"/".PDF"/".DOCX" in `folder`: the
// short date and the 24-hour time with seconds, month, day and hour without a leading zero
// ("2011-10-6 9:05:03" gives "201110690503"). Two moments can therefore give one name (January 11th
// and November 1st both give "2011111"); the later file then replaces the earlier.
QString DefaultOutputPath(ExportKind kind, const QDateTime& now, const QString& folder);

// "错误": the file that could not be saved, and why.
void ReportSaveFailure(Dialogs& dialogs, const QString& path, const std::string& reason);

// The shared row loop: every row to `writer` (BeginRow, AddExercise per exercise, EndRow),
// reporting each exercise to `progress`.
void WriteRows(const GeneratedWorksheet& worksheet, WorksheetWriter& writer,
               ProgressSink& progress);

// Runs the row loop over the worksheet's writer with progress and saves to `path`, replacing
// an older file of that name. A file that cannot be written is reported through `dialogs`
// ("错误", the path and the reason) and nothing half-written is left. Returns true when the
// file was written.
bool RunExport(const GeneratedWorksheet& worksheet, const QString& path, Dialogs& dialogs,
               ProgressSink& progress);

}  // namespace tandrel
