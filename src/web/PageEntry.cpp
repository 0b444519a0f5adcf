// The functions the page calls. Each returns UTF-8 JSON that stays valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "web/PageSheet.h"
#include "web/PageWindow.h"

namespace {

const char* Kept(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tandrel_make_sheet(const char* requestJson) {
  return Kept(tandrel::web::MakeSheetJson(requestJson));
}

EMSCRIPTEN_KEEPALIVE const char* tandrel_page_facts() {
  return Kept(tandrel::web::PageFactsJson());
}

// The page's one window, made at its first action.
EMSCRIPTEN_KEEPALIVE const char* tandrel_window_act(const char* actionJson) {
  static tandrel::web::PageWindow window;
  return Kept(window.Act(actionJson));
}
}
