/*
 * Runs the export of a plain worksheet: MakeWriter picks the writer, WriteRows feeds it row by
 * row, and Save writes the file. Any failure becomes an error dialog naming the path. The file
 * also builds the default output name from the date and time.
 */
#include "export/ExportRun.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "export/ExportFormats.h"
#include "export/WriterFactory.h"

namespace tandrel {

namespace {

QString Suffix(ExportKind kind) {
  // Gives the upper-case extension with its dot, e.g. ".DOCX" for docx.
  return u'.' + QString::fromLatin1(FormatOf(kind).extension).toUpper();
}

// Date and time digits: "2011-10-6" and "9:05:03" give "201110690503".
QString DateTimeDigits(const QDateTime& now) {
  // The "M" and "d" patterns drop leading zeros, so 6 October 2011 gives "2011106" once the
  // separators are removed.
  QString date = now.date().toString("yyyy-M-d");
  date.remove('-').remove('/');
  QString time = now.time().toString("H:mm:ss");
  time.remove(':');
  return date + time;
}

}  // namespace

void ReportSaveFailure(Dialogs& dialogs, const QString& path, const std::string& reason) {
  const QString text = QStringLiteral("题目文件无法保存：\n") + QDir::toNativeSeparators(path) +
                       u'\n' + QString::fromStdString(reason);
  dialogs.Show({MessageIcon::Critical, "错误", text.toStdString()});
}

QString DefaultOutputPath(ExportKind kind, const QDateTime& now, const QString& folder) {
  QString path = QDir(folder).filePath(QStringLiteral("题目列表") + DateTimeDigits(now));
  if (!path.endsWith(Suffix(kind), Qt::CaseInsensitive)) path += Suffix(kind);
  return path;
}

void WriteRows(const GeneratedWorksheet& worksheet, WorksheetWriter& writer,
               ProgressSink& progress) {
  const int count = worksheet.settings.problemCount;
  // A perRow below 1 counts as 1, so every pass advances. With 7 exercises and 3 per row, the rows
  // hold 3, 3 and 1, and EndRow gets each count.
  const int perRow = std::max(1, worksheet.settings.perRow);
  int exerciseIndex = 0;
  while (exerciseIndex < count) {
    writer.BeginRow();
    int inRow = 0;
    while (inRow < perRow && exerciseIndex < count) {
      writer.AddExercise(exerciseIndex);
      ++exerciseIndex;
      ++inRow;
      // Progress gets the running count, 1 after the first exercise.
      progress.ExerciseDone(exerciseIndex);
    }
    writer.EndRow(inRow);
  }
}

bool RunExport(const GeneratedWorksheet& worksheet, const QString& path, Dialogs& dialogs,
               ProgressSink& progress) {
  Result<std::unique_ptr<WorksheetWriter>> made = MakeWriter(worksheet);
  if (!made) {
    // A writer that cannot be made is reported against the path it would have written, and no rows
    // are sent.
    ReportSaveFailure(dialogs, path, made.reason());
    return false;
  }
  const std::unique_ptr<WorksheetWriter> writer = std::move(made).value();
  WriteRows(worksheet, *writer, progress);
  // An older file of the same name (two runs in the same second) is replaced as a whole by
  // the writer's save, which leaves it untouched when the new file cannot be written.
  if (const std::optional<std::string> failure = writer->Save(path)) {
    ReportSaveFailure(dialogs, path, *failure);
    return false;
  }
  return true;
}

}  // namespace tandrel
