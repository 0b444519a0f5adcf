/*
 * Turns a command-line request into a configured window and then runs it. ChooseInWindow reads the
 * settings file and builds a heap-held WindowWithChoices. It then adds any catalogue presets and
 * applies the request's options, reporting corrections and notes on the console. WriteWorksheet
 * takes that result, presses Start with a silent observer and a recording opener, prints the
 * written path, and maps the start outcome to an exit status.
 */
#include "app/WorksheetJob.h"

#include <QDir>
#include <QFileInfo>

#include "app/PresetOptions.h"
#include "app/WindowOptions.h"
#include "ui/model/StandardExportStep.h"

namespace tandrel {

namespace {

// Remembers the written file and hands it to the desktop only when asked to.
class RecordingOpener final : public FileOpener {
 public:
  explicit RecordingOpener(FileOpener* desktop) : m_desktop(desktop) {}
  // Keeps the path Start hands over, so it can be printed afterwards; Path stays empty if Open is
  // never called.
  void Open(const QString& path) override {
    m_path = path;
    if (m_desktop) m_desktop->Open(path);
  }
  const QString& Path() const { return m_path; }

 private:
  FileOpener* m_desktop;
  QString m_path;
};

class SilentObserver final : public RunObserver {};

}  // namespace

Result<std::unique_ptr<WindowWithChoices>> ChooseInWindow(const GenerateRequest& request,
                                                          Console& console,
                                                          const QString& programFolder,
                                                          const kinds::Catalogue* catalogue) {
  // Without an explicit settings path, the system path under the program folder is used; only an
  // explicit path is checked for existence.
  const QString settingsPath = request.settingsPath.value_or(SystemSettingsPath(programFolder));
  if (request.settingsPath && !QFileInfo(settingsPath).isFile()) {
    return Failure{(QStringLiteral("找不到设置文件：") + QDir::toNativeSeparators(settingsPath))
                       .toStdString()};
  }
  auto chosen = std::make_unique<WindowWithChoices>(console, request.answerYes,
                                                    ReadSystemSettings(settingsPath));
  // Presets are set before the request is applied, so the options applied next already see the
  // catalogue's presets.
  if (catalogue) chosen->window.SetPresets(WindowPresets(*catalogue));
  QStringList corrections;
  const std::optional<QString> problem = ApplyToWindow(request, chosen->window, corrections);
  // Corrections print even when a problem follows, so the adjustments made before the refusal
  // still show.
  for (const QString& correction : corrections) console.Err(correction);
  if (problem) return Failure{problem->toStdString()};
  // A preset brings its own kinds; the window's carry and borrow lists do not apply.
  if (chosen->window.ChosenPreset() == nullptr) {
    for (const std::string& note : UnreachableModeNotes(chosen->window.Choices())) {
      console.Err(QStringLiteral("提示: ") + QString::fromStdString(note));
    }
  }
  return chosen;
}

int WriteWorksheet(WindowWithChoices& chosen, const GenerateRequest& request,
                   const CommandLineContext& context) {
  Console& console = context.console;
  StandardExportStep exportStep = request.outputPath
                                      ? StandardExportStep::ToPath(*request.outputPath)
                                      : StandardExportStep::ToTemporaryFolder();
  SilentObserver observer;
  // Without openAfterwards the opener only records the path and opens nothing.
  RecordingOpener opener(request.openAfterwards ? &context.desktopOpener : nullptr);
  WindowModel& window = chosen.window;
  switch (window.Start(chosen.dialogs, observer, exportStep, opener, request.seed)) {
    // Unavailable is the one outcome not yet reported elsewhere, so its reason is printed here.
    case StartOutcome::Unavailable:
      console.Err(QStringLiteral("错误: ") +
                  QString::fromStdString(window.StartUnavailableReason()));
      return kExitRefused;
    case StartOutcome::Refused:
      return kExitRefused;  // the check has shown its own message
    case StartOutcome::NotWritten:
      return kExitNotWritten;  // the export has reported why
    case StartOutcome::Written:
      break;
  }
  // The printed path is the one the export handed to the opener, whether it is the given path or a
  // temporary folder's file.
  console.Out(QDir::toNativeSeparators(opener.Path()));
  return kExitWritten;
}

}  // namespace tandrel
