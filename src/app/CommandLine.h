#pragma once

#include <QString>
#include <QStringList>

#include "app/Console.h"
#include "export/FileOpener.h"

namespace tandrel {

inline constexpr int kExitWritten = 0;
inline constexpr int kExitNotWritten = 1;  // the worksheet file could not be written
inline constexpr int kExitRefused = 2;     // a bad option, or the window refused the choices

// What the command line needs from its process.
struct CommandLineContext {
  Console& console;
  FileOpener& desktopOpener;  // used for --open
  QString programFolder;      // where SystemSet.ini lives
};

// `tandrel --help`, `tandrel --version`, `tandrel generate [OPTIONS]` and `tandrel answers
// 卷号 [OPTIONS]`, read whole (see CommandLineJob.h), then run; `arguments` starts with the
// program's name. Returns the process's exit status.
int RunCommandLine(const QStringList& arguments, const CommandLineContext& context);

// The whole process for a command line: the line read, then the desktop module loaded when the
// job needs it, then the application object, console and opener.
int RunCommandLineProcess(int argc, char* argv[]);

}  // namespace tandrel
