#include "app/RunWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "app/DesktopFileOpener.h"
#include "app/PresetOptions.h"
#include "app/WindowSavedPresets.h"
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

}  // namespace

int RunWindow(int argc, char* argv[]) {
  QElapsedTimer sinceStart;
  sinceStart.start();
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
  StandardExportStep exportStep = StandardExportStep::ToTemporaryFolder();
  DesktopFileOpener opener;
  MainWindow window(settings, exportStep, opener);
  // A broken catalogue leaves only the window's own options, and says why.
  const kinds::CatalogueLoad catalogue = kinds::LoadBuiltInCatalogue();
  if (catalogue.error.isEmpty()) {
    window.SetPresets(WindowPresets(catalogue.catalogue));
  } else {
    QMessageBox::warning(&window, QStringLiteral("警告"), catalogue.error);
  }
  WindowSavedPresets savedPresets{kinds::SavedPresetStore(kinds::SavedPresetStore::DefaultPath())};
  window.SetSavedPresetActions(&savedPresets);

  FirstPaintReporter reporter(sinceStart);
  if (qEnvironmentVariableIsSet("TANDREL_QUIT_WHEN_SHOWN")) window.installEventFilter(&reporter);
  window.show();
  return QApplication::exec();
}

}  // namespace tandrel
