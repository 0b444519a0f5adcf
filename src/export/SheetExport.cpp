/*
 * Exports generated copies of a sheet plan. A single copy of a plain plan goes through the
 * window's ordinary export. A format without a per-copy writer saves every copy into one file at
 * the path. Otherwise each copy goes to its own numbered path, and progress counts exercises as
 * copies are written. The first failure is reported, with the copies written and those left, and
 * ends the export.
 */
#include "export/SheetExport.h"

#include <QFileInfo>

#include "export/ExportFormats.h"
#include "export/ExportRun.h"

namespace tandrel::sections {

namespace {

// The sum of each section's problemCount, by which progress advances for this copy.
int ExerciseCount(const SectionedSheet& sheet) {
  int count = 0;
  for (const SheetSection& section : sheet.sections) {
    count += section.worksheet.settings.problemCount;
  }
  return count;
}

}  // namespace

QString CopyPath(const QString& path, int copyIndex, int copies) {
  if (copies <= 1) return path;
  const QFileInfo file(path);
  // Digits of the largest number: 30 copies give width 2, so index 0 becomes "-01".
  const int width = static_cast<int>(QString::number(copies).size());
  const QString number = QStringLiteral("-%1").arg(copyIndex + 1, width, 10, QLatin1Char('0'));
  const QString suffix = file.suffix();
  // The number goes into the file's name only; the folder stays as the path wrote it.
  const qsizetype nameEnd = suffix.isEmpty() ? path.size() : path.size() - suffix.size() - 1;
  // Without a suffix the number goes at the end: "卷" with 5 copies gives "卷-1" for index 0.
  return path.left(nameEnd) + number + path.mid(nameEnd);
}

namespace {

QString Names(const std::vector<QString>& paths) {
  QStringList names;
  for (const QString& path : paths) names << QFileInfo(path).fileName();
  return names.join(u'、');
}

// When copy `failed` of `count` could not be saved: which were written and which were not.
std::string CopiesLeft(const std::vector<QString>& written, const QString& path, int failed,
                       int count) {
  // A single copy needs no list, since the reason already names its only file.
  if (count == 1) return {};
  std::vector<QString> notWritten;
  // The failed copy and every one after it are listed as unwritten, because the export stops here.
  for (int i = failed; i < count; ++i) notWritten.push_back(CopyPath(path, i, count));
  QString text;
  if (!written.empty()) {
    text += QStringLiteral("\n已写入 %1 份：%2").arg(written.size()).arg(Names(written));
  }
  text += QStringLiteral("\n未写入 %1 份：%2").arg(notWritten.size()).arg(Names(notWritten));
  return text.toStdString();
}

}  // namespace

std::optional<std::vector<QString>> ExportSheets(const std::vector<SectionedSheet>& copies,
                                                 const SheetPlan& plan, const QString& path,
                                                 Dialogs& dialogs, ProgressSink& progress) {
  if (copies.empty()) return std::vector<QString>{};
  if (IsPlainSheet(plan) && copies.size() == 1) {
    if (!RunExport(copies.front().sections.front().worksheet, path, dialogs, progress)) {
      return std::nullopt;
    }
    return std::vector<QString>{path};
  }
  const ExportFormat& format = FormatOf(plan.exportKind);
  // Without a per-copy writer, the format saves all copies at once into the one file at `path`.
  if (format.saveCopy == nullptr) {
    if (const Status saved = format.saveCopies(copies, plan.answerPlacement, path); !saved) {
      ReportSaveFailure(dialogs, path, saved.reason());
      return std::nullopt;
    }
    return std::vector<QString>{path};
  }
  std::vector<QString> written;
  int done = 0;
  const int count = static_cast<int>(copies.size());
  for (int i = 0; i < count; ++i) {
    const SectionedSheet& copy = copies[static_cast<std::size_t>(i)];
    const QString copyPath = CopyPath(path, i, count);
    if (const Status saved = format.saveCopy(copy, copyPath); !saved) {
      ReportSaveFailure(dialogs, copyPath, saved.reason() + CopiesLeft(written, path, i, count));
      return std::nullopt;
    }
    written.push_back(copyPath);
    // A running total, e.g. two copies of 40 exercises report 40, then 80.
    done += ExerciseCount(copy);
    progress.ExerciseDone(done);
  }
  return written;
}

}  // namespace tandrel::sections
