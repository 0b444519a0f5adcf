#pragma once

#include <QString>

#include "app/DesktopModule.h"

namespace tandrel {

// Loads the desktop module once per process, from beside the program or from the library
// folder of an installation, and keeps it loaded. None when it cannot be loaded; then
// DesktopModuleFailure() says why, in Chinese.
DesktopModule* LoadDesktopModule(const QString& programFolder);
QString DesktopModuleFailure();

// The folder of the running program, found before any application object exists.
QString ProgramFolder(const char* argv0);

}  // namespace tandrel
