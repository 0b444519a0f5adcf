#include "app/CommandLine.h"
#include "app/RunWindow.h"

int main(int argc, char* argv[]) {
  if (argc <= 1) return tandrel::RunWindow(argc, argv);
  return tandrel::RunCommandLineProcess(argc, argv);
}
