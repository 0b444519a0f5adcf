#pragma once

#include <QString>

#include "app/DesktopModule.h"
#include "generation/Outcome.h"

namespace tandrel {

// Loads the desktop module once per process, from beside the program or from the library
// folder of an installation, and keeps it loaded. When it cannot be had, the reason names the
// file and the cause: missing, not loadable, or of another build than the program.
Result<DesktopModule*> LoadDesktopModule(const QString& programFolder);

// The folder of the running program, found before any application object exists.
QString ProgramFolder(const char* argv0);

}  // namespace tandrel
