#include "app/CommandLine.h"

#include <QCoreApplication>

#include <memory>

#include "app/CommandLineJob.h"
#include "app/DesktopModuleLoader.h"
#include "app/PresetOptions.h"
#include "app/SectionedSheetJobs.h"
#include "app/WorksheetJob.h"
#include "stores/SavedPresetStore.h"
#include "tandrel/Version.h"

namespace tandrel {

namespace {

// An X11 or Wayland session announces itself in the environment; without one the GUI
// application cannot start, and there is no desktop to hand the file to anyway.
bool DesktopAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
         qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

// Without a display the GUI application could not start; drawing off the screen serves the
// PDF, which needs fonts but no window. Elsewhere the system's own platform always starts.
void DrawOffscreenWithoutDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  if (!DesktopAvailable()) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

// Without a desktop nothing is opened.
class NoDesktop final : public FileOpener {
 public:
  void Open(const QString&) override {}
};

int Refuse(Console& console, const QString& text) {
  console.Err(QStringLiteral("错误: ") + text);
  return kExitRefused;
}

int Refuse(Console& console, const std::string& reason) {
  return Refuse(console, QString::fromStdString(reason));
}

int RemovePreset(const GenerateRequest& request, Console& console) {
  kinds::SavedPresetStore store(kinds::SavedPresetStore::DefaultPath());
  QString error;
  if (!store.Remove(*request.removePreset, &error)) return Refuse(console, error);
  console.Out(QStringLiteral("已删除题目模板“%1”").arg(*request.removePreset));
  return kExitWritten;
}

int SavePreset(const GenerateRequest& request, const kinds::Catalogue* catalogue,
               Console& console) {
  if (const std::optional<QString> problem =
          kinds::PresetNameProblem(*request.savePreset, catalogue)) {
    return Refuse(console, *problem);
  }
  kinds::SavedPresetStore store(kinds::SavedPresetStore::DefaultPath(), catalogue);
  QString error;
  if (!store.Save({*request.savePreset, ChoiceOptions(request)}, &error)) {
    console.Err(QStringLiteral("错误: ") + error);
    return kExitNotWritten;
  }
  console.Out(QStringLiteral("已保存题目模板“%1”：%2")
                  .arg(*request.savePreset, ChoiceOptions(request).join(u' ')));
  return kExitWritten;
}

int RunJob(CommandLineJob& job, const CommandLineContext& context) {
  Console& console = context.console;
  const GenerateRequest& request = job.request;
  switch (job.action) {
    case JobAction::PrintText:
      console.Out(job.text);
      return kExitWritten;
    case JobAction::RemovePreset:
      return RemovePreset(request, console);
    case JobAction::ListPresets:
      if (const std::optional<QString> unreadable = ListPresets(
              *job.catalogue, kinds::SavedPresetStore(kinds::SavedPresetStore::DefaultPath()),
              console)) {
        return Refuse(console, *unreadable);
      }
      return kExitWritten;
    case JobAction::SavePreset:
      return SavePreset(request, job.catalogue.get(), console);
    case JobAction::WriteWorksheet:
      return WriteWorksheet(*job.window, request, context);
    case JobAction::WriteSheetCopies:
      return WriteSheetCopies(job.plan, job.catalogue.get(), request, context);
    case JobAction::SaveSheetTemplate:
      return SaveSheetAsTemplate(job.plan, *request.saveSheetPath, console);
    case JobAction::WriteAnswers:
      return WriteAnswers(job.plan, job.seed, job.catalogue.get(), request, context);
  }
  return kExitRefused;
}

// The arguments as the application object would give them, before there is one.
QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// The application object the job needs: the GUI one from the desktop module, or Qt Core's.
std::unique_ptr<QCoreApplication> MakeApplication(DesktopModule* desktop, int& argc, char* argv[]) {
  if (desktop != nullptr) return desktop->MakeGuiApplication(argc, argv);
  return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int RunCommandLine(const QStringList& arguments, const CommandLineContext& context) {
  Result<CommandLineJob> job = SettleCommandLine(arguments, context.console, context.programFolder);
  if (!job) return Refuse(context.console, job.reason());
  return RunJob(*job, context);
}

// The line is read whole first: only then is it known whether the job needs the desktop
// module, which has to be loaded before the application object is made.
int RunCommandLineProcess(int argc, char* argv[]) {
  StandardConsole console;
  // Saved presets are found in the configuration folder of the application's name.
  QCoreApplication::setApplicationName(QStringLiteral("tandrel"));
  QCoreApplication::setApplicationVersion(QLatin1String(version::kText));
  const QString programFolder = ProgramFolder(argv[0]);
  Result<CommandLineJob> job = SettleCommandLine(ArgumentsOf(argc, argv), console, programFolder);
  if (!job) return Refuse(console, job.reason());

  const DesktopNeed need = NeedsDesktopModule(*job, DesktopAvailable());
  if (need == DesktopNeed::DrawThePdf) DrawOffscreenWithoutDisplay();
  DesktopModule* desktop = nullptr;
  if (need != DesktopNeed::None) {
    const Result<DesktopModule*> loaded = LoadDesktopModule(programFolder);
    if (loaded) {
      desktop = *loaded;
    } else {
      // Without the module a PDF cannot be made; any other file is still written.
      console.Err(QStringLiteral("错误: ") + QString::fromStdString(loaded.reason()));
      if (need == DesktopNeed::DrawThePdf) return kExitNotWritten;
    }
  }
  const std::unique_ptr<QCoreApplication> application = MakeApplication(desktop, argc, argv);
  NoDesktop noDesktop;
  FileOpener& opener = desktop != nullptr ? desktop->DesktopOpener() : noDesktop;
  return RunJob(*job, {console, opener, programFolder});
}

}  // namespace tandrel
