#include "app/DesktopFileOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace tandrel {

void DesktopFileOpener::Open(const QString& path) {
  // Without the GUI application, or when it draws off the screen, there is no desktop to ask.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tandrel
