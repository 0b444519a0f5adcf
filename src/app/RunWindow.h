#pragma once

namespace tandrel {

// `tandrel` without arguments: the main window. Returns the process's exit status.
int RunWindow(int argc, char* argv[]);

}  // namespace tandrel
