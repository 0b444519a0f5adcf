#include "app/RunWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/DesktopFileOpener.h"
#include "app/PresetOptions.h"
#include "app/WindowAnswerLookup.h"
#include "app/WindowSavedPresets.h"
#include "app/WindowSheetJobs.h"
#include "files/RuntimeFolder.h"
#include "stores/CatalogueFiles.h"
#include "ui/model/StandardExportStep.h"
#include "ui/model/SystemSettings.h"
#include "ui/widgets/MainWindow.h"

namespace tandrel {

namespace {

// With TANDREL_QUIT_WHEN_SHOWN set, the program prints how long it took from the start of the
// window function to the window's first paint, then quits: the start-up benchmark uses it.
class FirstPaintReporter final : public QObject {
 public:
  explicit FirstPaintReporter(const QElapsedTimer& sinceStart) : m_sinceStart(sinceStart) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_reported) {
      m_reported = true;
      // Reported once the paint has gone through.
      QTimer::singleShot(0, this, [this] {
        std::printf("window shown after %.1f ms\n",
                    static_cast<double>(m_sinceStart.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& m_sinceStart;
  bool m_reported = false;
};

// On X11 and Wayland desktops the window needs a display to open on; without one Qt would
// abort with a message of its own. Other systems always have their desktop.
bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (platform.startsWith(QLatin1String("xcb"))) return x11;
  if (platform.startsWith(QLatin1String("wayland"))) return wayland;
  return !platform.isEmpty() || x11 || wayland;  // offscreen and the like need no display
#else
  return true;
#endif
}

// The folder the user chose for the worksheets, remembered between runs; the temporary
// folder until one is chosen, or when the chosen one has gone.
constexpr const char* kOutputFolderKey = "outputFolder";

QString RememberedOutputFolder(const QSettings& store) {
  const QString folder = store.value(QLatin1String(kOutputFolderKey)).toString();
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::tempPath();
}

}  // namespace

int RunWindow(int argc, char* argv[]) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  if (!DisplayAvailable()) {
    StandardConsole().Err(QStringLiteral(
        "错误: 找不到图形显示，无法打开窗口。请在图形桌面中启动 Tandrel，"
        "或用 tandrel generate 在命令行中生成题目（选项见 tandrel generate --help）。"));
    return kExitNotWritten;
  }
  const PrivateRuntimeFolder runtime;
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("tandrel"));
  // Saved presets live in the configuration folder of this name, as for the command line.
  QCoreApplication::setApplicationName(QStringLiteral("tandrel"));

  // The window speaks Simplified Chinese whatever the system's language, and so do Qt's own
  // dialogs and buttons (print preview, OK and Cancel) when their translation is installed.
  QTranslator qtTranslator;
  if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtTranslator);
  }

  // SystemSet.ini lies beside the program; it is read once, now.
  const SystemSettings settings =
      ReadSystemSettings(SystemSettingsPath(QCoreApplication::applicationDirPath()));
  QSettings store(QStringLiteral("Tandrel"), QStringLiteral("Tandrel"));
  const QString folder = RememberedOutputFolder(store);
  StandardExportStep exportStep(folder);
  DesktopFileOpener opener;
  MainWindow window(settings, exportStep, opener);
  window.SetOutputFolder(folder);
  QObject::connect(&window, &MainWindow::OutputFolderChosen, &window, [&](const QString& chosen) {
    exportStep.SetFolder(chosen);
    store.setValue(QLatin1String(kOutputFolderKey), chosen);
  });
  // A broken catalogue leaves only the window's own options, and says why.
  const kinds::CatalogueLoad catalogue = kinds::LoadBuiltInCatalogue();
  if (catalogue.error.empty()) {
    window.SetPresets(WindowPresets(catalogue.catalogue));
  } else {
    QMessageBox::warning(&window, QStringLiteral("警告"), QString::fromStdString(catalogue.error));
  }
  WindowSavedPresets savedPresets{
      kinds::SavedPresetStore(kinds::SavedPresetStore::DefaultPath(),
                              catalogue.error.empty() ? &catalogue.catalogue : nullptr)};
  window.SetSavedPresetActions(&savedPresets);
  // The 分组 editor writes its sheets where Start writes, and knows the same presets.
  WindowSheetJobs sheetJobs(catalogue.error.empty() ? &catalogue.catalogue : nullptr, folder);
  QObject::connect(&window, &MainWindow::OutputFolderChosen, &window,
                   [&sheetJobs](const QString& chosen) { sheetJobs.SetFolder(chosen); });
  window.SetSheetJobs(&sheetJobs);
  WindowAnswerLookup answerLookup(catalogue.error.empty() ? &catalogue.catalogue : nullptr);
  window.SetAnswerLookup(&answerLookup);

  FirstPaintReporter reporter(sinceStart);
  if (qEnvironmentVariableIsSet("TANDREL_QUIT_WHEN_SHOWN")) window.installEventFilter(&reporter);
  window.show();
  return QApplication::exec();
}

}  // namespace tandrel
