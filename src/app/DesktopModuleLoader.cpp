#include "app/DesktopModuleLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "tandrel/Version.h"

namespace tandrel {

namespace {

struct LoadedModule {
  bool tried = false;
  DesktopModule* module = nullptr;
  QString failure;
};

LoadedModule& Loaded() {
  static LoadedModule loaded;
  return loaded;
}

// Beside the program in the build tree; in the library folder of an installation.
QStringList Candidates(const QString& programFolder) {
  const QDir folder(programFolder);
  return {folder.filePath(QStringLiteral(TANDREL_DESKTOP_MODULE_FILE)),
          QDir::cleanPath(folder.filePath(QStringLiteral(TANDREL_DESKTOP_MODULE_INSTALLED)))};
}

LoadedModule Load(const QString& programFolder) {
  LoadedModule loaded{true, nullptr, {}};
  for (const QString& candidate : Candidates(programFolder)) {
    if (!QFileInfo::exists(candidate)) continue;
    // The library stays loaded for the rest of the process: the QLibrary object does not
    // unload it when it goes.
    QLibrary library(candidate);
    const auto entry =
        reinterpret_cast<DesktopModuleEntry>(library.resolve(kDesktopModuleEntryName));
    if (entry == nullptr) {
      loaded.failure = QStringLiteral("无法加载窗口和 PDF 组件 %1：%2")
                           .arg(QDir::toNativeSeparators(candidate), library.errorString());
      return loaded;
    }
    loaded.module = entry(kDesktopModuleInterface, version::kText);
    if (loaded.module == nullptr) {
      loaded.failure = QStringLiteral("窗口和 PDF 组件 %1 与本程序的版本不符")
                           .arg(QDir::toNativeSeparators(candidate));
    }
    return loaded;
  }
  loaded.failure = QStringLiteral("找不到窗口和 PDF 组件 %1")
                       .arg(QDir::toNativeSeparators(Candidates(programFolder).constLast()));
  return loaded;
}

}  // namespace

DesktopModule* LoadDesktopModule(const QString& programFolder) {
  LoadedModule& loaded = Loaded();
  if (!loaded.tried) loaded = Load(programFolder);
  return loaded.module;
}

QString DesktopModuleFailure() { return Loaded().failure; }

}  // namespace tandrel
