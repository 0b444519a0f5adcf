#pragma once

#include <QString>

#include <optional>

#include "ui/model/RunInterfaces.h"

namespace tandrel {

// Writes the worksheet under the run's date-and-time name in a folder (by default the
// temporary folder), or to one given path.
class StandardExportStep final : public ExportStep {
 public:
  explicit StandardExportStep(QString folder);
  static StandardExportStep ToTemporaryFolder();
  static StandardExportStep ToPath(QString outputPath);

  // Later runs write into `folder` under their date-and-time names.
  void SetFolder(QString folder);

  std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs& dialogs,
                                ProgressSink& progress) override;

 private:
  StandardExportStep(QString folder, std::optional<QString> outputPath);

  QString m_folder;
  std::optional<QString> m_outputPath;
  QString m_unusableFolder;  // the temporary folder the environment named but that is missing
};

}  // namespace tandrel
