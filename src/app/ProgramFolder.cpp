#include <QFileInfo>

#include "app/DesktopModuleLoader.h"

namespace tandrel {

QString ProgramFolder(const char* argv0) {
#if defined(Q_OS_LINUX)
  // The kernel names the running program; the first argument may be a bare name found on the
  // path, or a link.
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (!self.isEmpty()) return QFileInfo(self).absolutePath();
#endif
  return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

}  // namespace tandrel
