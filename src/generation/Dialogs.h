#pragma once

#include <string>

namespace tandrel {

// Message boxes reach the user through this interface, so that the window, the command line
// and the tests decide how a message is shown and how a question is answered.
enum class MessageIcon { Critical, Question, Exclamation, Information };

struct Message {
  MessageIcon icon = MessageIcon::Information;
  std::string title;  // UTF-8
  std::string text;   // UTF-8
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A notice with a single OK button.
  virtual void Show(const Message& message) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool Ask(const Message& message) = 0;
};

}  // namespace tandrel
