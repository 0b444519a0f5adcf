#include "files/TemporaryFolder.h"

#include <QDir>
#include <QFileInfo>

#include "files/PlatformFiles.h"

namespace tandrel {

TemporaryFolderChoice TemporaryFolder() {
  // Qt gives an empty path when the folder named by TMPDIR does not exist.
  const QString named = QDir::tempPath();
  if (!named.isEmpty() && QFileInfo(named).isDir()) return {named, {}};
  QString unusable = qEnvironmentVariable("TMPDIR");
  if (unusable.isEmpty()) unusable = named;
  return {platform::SystemTemporaryFolder(), unusable};
}

}  // namespace tandrel
