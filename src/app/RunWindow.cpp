#include "app/RunWindow.h"

#include <cstdio>

namespace tandrel {

int RunWindow(int argc, char* argv[]) {
  (void)argc;
  (void)argv;
  // The window is not part of this build yet; the command line already makes worksheets.
  std::fputs(
      "Tandrel 的窗口还没有完成。请用 tandrel generate 生成题目（选项见 tandrel generate "
      "--help）。\n",
      stderr);
  return 2;
}

}  // namespace tandrel
