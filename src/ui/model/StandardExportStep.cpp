#include "ui/model/StandardExportStep.h"

#include <QDateTime>
#include <QDir>

#include "export/ExportRun.h"

namespace tandrel {

StandardExportStep::StandardExportStep(QString folder)
    : StandardExportStep(std::move(folder), std::nullopt) {}

StandardExportStep::StandardExportStep(QString folder, std::optional<QString> outputPath)
    : m_folder(std::move(folder)), m_outputPath(std::move(outputPath)) {}

StandardExportStep StandardExportStep::ToTemporaryFolder() {
  return StandardExportStep(QDir::tempPath());
}

StandardExportStep StandardExportStep::ToPath(QString outputPath) {
  return StandardExportStep(QString(), std::move(outputPath));
}

std::optional<QString> StandardExportStep::Export(const GeneratedWorksheet& worksheet,
                                                  Dialogs& dialogs, ProgressSink& progress) {
  const QString path = m_outputPath.value_or(
      DefaultOutputPath(worksheet.settings.exportKind, QDateTime::currentDateTime(), m_folder));
  if (!RunExport(worksheet, path, dialogs, progress)) return std::nullopt;
  return path;
}

}  // namespace tandrel
