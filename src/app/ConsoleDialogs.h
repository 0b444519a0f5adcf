#pragma once

#include "app/Console.h"
#include "generation/Dialogs.h"

namespace tandrel {

// Message boxes of the command line: every message goes to the error stream as
// "title: text"; a question is answered OK with --yes and Cancel without it.
class ConsoleDialogs final : public Dialogs {
 public:
  ConsoleDialogs(Console& console, bool answerYes);

  void Show(const Message& message) override;
  bool Ask(const Message& message) override;

 private:
  Console& m_console;
  bool m_answerYes;
};

}  // namespace tandrel
