#include "app/WindowSheetJobs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "export/ExportRun.h"
#include "export/SheetWriters.h"
#include "generation/Generation.h"
#include "sections/SheetGeneration.h"
#include "sections/SheetTemplate.h"

namespace tandrel {

namespace {

// "题目列表20240601093000-03.txt": the file of copy `copy` (from 1) when each copy has its own.
QString CopyPath(const QString& path, int copy, int copies) {
  if (copies == 1) return path;
  const QFileInfo file(path);
  const int digits = static_cast<int>(QString::number(copies).size());
  return file.dir().filePath(QStringLiteral("%1-%2.%3")
                                 .arg(file.completeBaseName())
                                 .arg(copy, digits, 10, QLatin1Char('0'))
                                 .arg(file.suffix()));
}

std::optional<std::string> WriteCopy(const sections::SectionedSheet& copy, const QString& path) {
  return copy.exportKind == ExportKind::Text ? sections::SaveTextSheet(copy, path)
                                             : sections::SaveWorkbookSheet(copy, path);
}

// A PDF holds every copy; a text file or workbook holds one, so several copies make several
// files. Returns the first file written, or nothing after saying why the files were not.
std::optional<QString> WriteCopies(const std::vector<sections::SectionedSheet>& copies,
                                   const sections::SheetPlan& plan, const QString& path,
                                   Dialogs& dialogs) {
  const auto failed = [&dialogs](const std::string& reason) -> std::optional<QString> {
    dialogs.Show({MessageIcon::Critical, "错误", reason});
    return std::nullopt;
  };
  if (plan.exportKind == ExportKind::Pdf) {
    if (const std::optional<std::string> reason =
            sections::SavePdfSheets(copies, plan.answerPlacement, path)) {
      return failed(*reason);
    }
    return path;
  }
  const int count = static_cast<int>(copies.size());
  for (int i = 0; i < count; ++i) {
    if (const std::optional<std::string> reason =
            WriteCopy(copies[static_cast<std::size_t>(i)], CopyPath(path, i + 1, count))) {
      return failed(*reason);
    }
  }
  return CopyPath(path, 1, count);
}

}  // namespace

WindowSheetJobs::WindowSheetJobs(const kinds::Catalogue* catalogue, QString folder)
    : m_catalogue(catalogue), m_folder(std::move(folder)) {}

std::optional<QString> WindowSheetJobs::MakeSheet(const sections::SheetPlan& plan, Dialogs& dialogs,
                                                  ProgressSink& progress) {
  const auto seed = static_cast<std::uint32_t>(SeedFromClock());
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, m_catalogue, seed, dialogs, progress);
  if (!copies) return std::nullopt;
  const QString path = DefaultOutputPath(plan.exportKind, QDateTime::currentDateTime(), m_folder);
  return WriteCopies(*copies, plan, path, dialogs);
}

SheetJobs::ReadResult WindowSheetJobs::ReadTemplate(const QString& path) {
  const sections::TemplateLoad load = sections::LoadSheetTemplate(path, m_catalogue);
  if (!load.error.isEmpty()) return {std::nullopt, load.error.toStdString()};
  return {load.plan, {}};
}

std::optional<std::string> WindowSheetJobs::WriteTemplate(const sections::SheetPlan& plan,
                                                          const QString& path) {
  if (const std::optional<QString> error = sections::SaveSheetTemplate(plan, path)) {
    return error->toStdString();
  }
  return std::nullopt;
}

}  // namespace tandrel
