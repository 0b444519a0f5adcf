#include "app/DesktopModuleLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <optional>

#include "tandrel/BuildId.h"

namespace tandrel {

namespace {

// Beside the program in the build tree; in the library folder of an installation.
QStringList Candidates(const QString& programFolder) {
  const QDir folder(programFolder);
  return {folder.filePath(QStringLiteral(TANDREL_DESKTOP_MODULE_FILE)),
          QDir::cleanPath(folder.filePath(QStringLiteral(TANDREL_DESKTOP_MODULE_INSTALLED)))};
}

Failure Unloadable(const QString& file, const QLibrary& library) {
  return {QStringLiteral("无法加载窗口和 PDF 组件 %1：%2")
              .arg(QDir::toNativeSeparators(file), library.errorString())
              .toStdString()};
}

// The module of the program's own build in `file`. The library stays loaded for the rest of
// the process: the QLibrary object does not unload it when it goes.
Result<DesktopModule*> LoadFrom(const QString& file) {
  QLibrary library(file);
  const auto buildId =
      reinterpret_cast<DesktopModuleBuildId>(library.resolve(kDesktopModuleBuildIdName));
  if (buildId == nullptr) return Unloadable(file, library);
  if (std::strcmp(buildId(), build::kId) != 0) {
    return Failure{
        QStringLiteral("窗口和 PDF 组件 %1 与本程序不是同一次构建的（组件 %2，程序 %3），"
                       "请重新安装 Tandrel")
            .arg(QDir::toNativeSeparators(file), QString::fromUtf8(buildId()),
                 QLatin1String(build::kId))
            .toStdString()};
  }
  const auto entry = reinterpret_cast<DesktopModuleEntry>(library.resolve(kDesktopModuleEntryName));
  if (entry == nullptr) return Unloadable(file, library);
  return entry();
}

Result<DesktopModule*> Load(const QString& programFolder) {
  const QStringList candidates = Candidates(programFolder);
  for (const QString& candidate : candidates) {
    if (QFileInfo::exists(candidate)) return LoadFrom(candidate);
  }
  return Failure{QStringLiteral("找不到窗口和 PDF 组件 %1")
                     .arg(QDir::toNativeSeparators(candidates.constLast()))
                     .toStdString()};
}

}  // namespace

Result<DesktopModule*> LoadDesktopModule(const QString& programFolder) {
  static std::optional<Result<DesktopModule*>> loaded;
  if (!loaded) loaded.emplace(Load(programFolder));
  return *loaded;
}

}  // namespace tandrel
