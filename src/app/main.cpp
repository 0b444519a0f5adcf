/*
 * With any argument, runs the command-line process without loading the desktop module; otherwise
 * loads that module from the program folder and runs its window, returning 1 with the reason on
 * the error stream if loading fails.
 */
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/DesktopModuleLoader.h"

int main(int argc, char* argv[]) {
  if (argc > 1) return tandrel::RunCommandLineProcess(argc, argv);
  // The window comes with the desktop module.
  const tandrel::Result<tandrel::DesktopModule*> desktop =
      tandrel::LoadDesktopModule(tandrel::ProgramFolder(argv[0]));
  if (!desktop) {
    tandrel::StandardConsole().Err(QStringLiteral("错误: ") +
                                   QString::fromStdString(desktop.reason()));
    return 1;
  }
  return (*desktop)->RunWindow(argc, argv);
}
