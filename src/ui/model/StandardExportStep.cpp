/*
 * Writes a generated worksheet to a fixed path or to a date-and-time name in a folder, through
 * RunExport. A step made for the temporary folder remembers a folder the environment named that
 * could not be used, and tells the user once, after the first successful write, where the files
 * went instead.
 */
#include "ui/model/StandardExportStep.h"

#include <QDateTime>
#include <QDir>

#include "export/ExportRun.h"

namespace tandrel {

StandardExportStep::StandardExportStep(QString folder)
    : StandardExportStep(std::move(folder), std::nullopt) {}

StandardExportStep::StandardExportStep(QString folder, std::optional<QString> outputPath)
    : m_folder(std::move(folder)), m_outputPath(std::move(outputPath)) {}

// TemporaryFolder gives the folder to write to and, when there is one, the unusable name to
// report.
StandardExportStep StandardExportStep::ToTemporaryFolder() {
  const TemporaryFolderChoice temporary = TemporaryFolder();
  StandardExportStep step(temporary.folder);
  step.m_unusableFolder = temporary.unusable;
  return step;
}

StandardExportStep StandardExportStep::ToPath(QString outputPath) {
  // The folder stays empty because the fixed path takes its place.
  return StandardExportStep(QString(), std::move(outputPath));
}

void StandardExportStep::SetFolder(QString folder) {
  m_folder = std::move(folder);
  // Dropping the fixed path makes later runs use dated names in the new folder.
  m_outputPath.reset();
}

std::optional<QString> StandardExportStep::Export(const GeneratedWorksheet& worksheet,
                                                  Dialogs& dialogs, ProgressSink& progress) {
  // The default name is computed in either case, but it is used only when no fixed path is set.
  const QString path = m_outputPath.value_or(
      DefaultOutputPath(worksheet.settings.exportKind, QDateTime::currentDateTime(), m_folder));
  // A failed export leaves m_unusableFolder in place, so the note waits for the first successful
  // write.
  if (!RunExport(worksheet, path, dialogs, progress)) return std::nullopt;
  if (!m_unusableFolder.isEmpty()) {
    // Said once: the user learns where the files go, and the next runs go there too.
    const QString text =
        QStringLiteral("临时文件夹“%1”不存在，题目文件已写到：\n%2")
            .arg(QDir::toNativeSeparators(m_unusableFolder), QDir::toNativeSeparators(path));
    dialogs.Show({MessageIcon::Information, "提示", text.toStdString()});
    // Cleared so the note is shown only once.
    m_unusableFolder.clear();
  }
  return path;
}

}  // namespace tandrel
