/*
 * Runs the generate command through the same window model the GUI uses. It reads the settings
 * file, loads the catalogue's presets and applies the parsed request. It then calls Start with
 * console dialogs, a silent observer, an export step to --output or a temporary folder, and an
 * opener that records the written path. Each Start outcome maps to an exit status, and on success
 * the recorded path is printed on stdout.
 */
#include "app/GenerateCommand.h"

#include <QDir>
#include <QFileInfo>

#include "app/ConsoleDialogs.h"
#include "app/PresetOptions.h"
#include "app/WindowOptions.h"
#include "generation/NumberText.h"
#include "ui/model/StandardExportStep.h"
#include "ui/model/SystemSettings.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

namespace {

// Remembers the written file and hands it to the desktop only when asked to.
class RecordingOpener final : public FileOpener {
 public:
  explicit RecordingOpener(FileOpener* desktop) : m_desktop(desktop) {}
  // Start hands the written file here. The path is kept even without --open, so it can be printed
  // afterwards.
  void Open(const QString& path) override {
    m_path = path;
    if (m_desktop) m_desktop->Open(path);
  }
  const QString& Path() const { return m_path; }

 private:
  FileOpener* m_desktop;
  QString m_path;
};

// Overrides nothing, so each RunObserver notification gets the base class's handling.
class SilentObserver final : public RunObserver {};

}  // namespace

int RunGenerate(const GenerateRequest& request, const CommandLineContext& context,
                const kinds::Catalogue* catalogue) {
  Console& console = context.console;
  const auto refuse = [&](const QString& text) {
    console.Err(QStringLiteral("错误: ") + text);
    return kExitRefused;
  };
  const QString settingsPath =
      request.settingsPath.value_or(SystemSettingsPath(context.programFolder));
  // Only a path given with --settings must exist. The default path goes to ReadSystemSettings
  // whether or not the file is there.
  if (request.settingsPath && !QFileInfo(settingsPath).isFile()) {
    return refuse(QStringLiteral("找不到设置文件：") + QDir::toNativeSeparators(settingsPath));
  }

  ConsoleDialogs dialogs(console, request.answerYes);
  WindowModel window(dialogs, ReadSystemSettings(settingsPath));
  if (catalogue) window.SetPresets(WindowPresets(*catalogue));
  QStringList corrections;
  const std::optional<QString> problem = ApplyToWindow(request, window, corrections);
  // Corrections are printed even when a problem follows, so they appear before the refusal
  // message.
  for (const QString& correction : corrections) console.Err(correction);
  if (problem) return refuse(*problem);

  StandardExportStep exportStep = request.outputPath
                                      ? StandardExportStep::ToPath(*request.outputPath)
                                      : StandardExportStep::ToTemporaryFolder();
  SilentObserver observer;
  RecordingOpener opener(request.openAfterwards ? &context.desktopOpener : nullptr);
  switch (window.Start(dialogs, observer, exportStep, opener, request.seed)) {
    case StartOutcome::Unavailable:
      return refuse(QString::fromStdString(window.StartUnavailableReason()));
    case StartOutcome::Refused:
      return kExitRefused;  // the check has shown its own message
    case StartOutcome::NotWritten:
      return kExitNotWritten;  // the export has reported why
    case StartOutcome::Written:
      break;
  }
  // Prints the path the export handed to the opener, in native separators.
  console.Out(QDir::toNativeSeparators(opener.Path()));
  return kExitWritten;
}

}  // namespace tandrel
