#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generation/Dialogs.h"
#include "ui/model/WindowModel.h"

namespace tandrel::web {

// The window's rules behind the page: the page sends each user action on one of its controls,
// the window model runs the same reactions as the desktop window, and the page shows the
// controls' states and the warnings it answers with. The page's controls carry the names of
// its JSON choices ("add", "borrow", "subLimit", "blank").
class PageWindow {
 public:
  PageWindow();

  // One action as JSON, answered with every control's state and the messages the action
  // showed, as JSON:
  //   {"control": "subtract", "checked": true}   a check box ticked or unticked
  //   {"control": "borrow", "index": 1}          an entry of a list chosen
  //   {"control": "subLimit", "value": "10"}     a number box's text, as typed
  //   {}                                         no action: the state alone
  // {"controls": {"borrow": {"enabled": true, "visible": true, "selected": 0, ...}, ...},
  //  "messages": [{"title": "警告", "text": "..."}], "done": true}; "done" is false when the
  // control could not take the action (disabled, or unknown to the page), and "error" says
  // why a request could not be read.
  std::string Act(std::string_view actionJson);

 private:
  class Collected final : public Dialogs {
   public:
    void Show(const Message& message) override { shown.push_back(message); }
    // The window's reactions only warn; a question, should one come, keeps the choice.
    bool Ask(const Message& message) override {
      shown.push_back(message);
      return false;
    }
    std::vector<Message> shown;
  };

  Collected m_dialogs;
  WindowModel m_model;
};

}  // namespace tandrel::web
