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

// Why Start cannot be pressed: the window disables it without a word.
QString StartUnavailable(const WindowModel& window) {
  const bool anyOperation =
      window.IsChecked(Control::CheckA) || window.IsChecked(Control::CheckS) ||
      window.IsChecked(Control::CheckMul) || window.IsChecked(Control::CheckDiv);
  if (!anyOperation) return QStringLiteral("无法开始：没有选择运算");
  return QStringLiteral("无法开始：被除数的位数（%1）小于除数的位数（%2）")
      .arg(QString::fromStdString(window.Text(Control::TxtDiv1)),
           QString::fromStdString(window.Text(Control::TxtDiv2)));
}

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
  if (request.settingsPath && !QFileInfo(settingsPath).isFile()) {
    return refuse(QStringLiteral("找不到设置文件：") + QDir::toNativeSeparators(settingsPath));
  }

  ConsoleDialogs dialogs(console, request.answerYes);
  WindowModel window(dialogs, ReadSystemSettings(settingsPath));
  if (catalogue) window.SetPresets(WindowPresets(*catalogue));
  if (const std::optional<QString> problem = ApplyToWindow(request, window))
    return refuse(*problem);

  StandardExportStep exportStep = request.outputPath
                                      ? StandardExportStep::ToPath(*request.outputPath)
                                      : StandardExportStep::ToTemporaryFolder();
  SilentObserver observer;
  RecordingOpener opener(request.openAfterwards ? &context.desktopOpener : nullptr);
  switch (window.Start(dialogs, observer, exportStep, opener, request.seed)) {
    case StartOutcome::Unavailable:
      return refuse(StartUnavailable(window));
    case StartOutcome::Refused:
      return kExitRefused;  // the check has shown its own message
    case StartOutcome::NotWritten:
      return kExitNotWritten;  // the export has reported why
    case StartOutcome::Written:
      break;
  }
  console.Out(QDir::toNativeSeparators(opener.Path()));
  return kExitWritten;
}

}  // namespace tandrel
