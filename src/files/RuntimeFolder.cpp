/*
 * Sets XDG_RUNTIME_DIR to a fresh private folder when it is empty or unset, and only on Unix other
 * than macOS.
 */
#include "files/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include "files/TemporaryFolder.h"

namespace tandrel {

namespace {

constexpr const char* kRuntimeVariable = "XDG_RUNTIME_DIR";

}  // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  if (!qEnvironmentVariableIsEmpty(kRuntimeVariable)) return;
  auto folder = std::make_unique<QTemporaryDir>(
      QDir(TemporaryFolder().folder).filePath(QStringLiteral("tandrel-runtime-XXXXXX")));
  // Qt takes the folder only when the user alone may enter it.
  if (!folder->isValid() ||
      !QFile::setPermissions(folder->path(),
                             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    // m_folder stays empty here, so the environment is left alone and the QTemporaryDir removes
    // its folder as it goes.
    return;
  }
  qputenv(kRuntimeVariable, QFile::encodeName(folder->path()));
  m_folder = std::move(folder);
#endif
}

// Unsets the variable only when this object set it; m_folder then removes the folder.
PrivateRuntimeFolder::~PrivateRuntimeFolder() {
  if (m_folder) qunsetenv(kRuntimeVariable);
}

}  // namespace tandrel
