#include "app/ConsoleDialogs.h"

namespace tandrel {

ConsoleDialogs::ConsoleDialogs(Console& console, bool answerYes)
    : m_console(console), m_answerYes(answerYes) {}

void ConsoleDialogs::Show(const Message& message) {
  m_console.Err(QString::fromStdString(message.title) + QStringLiteral(": ") +
                QString::fromStdString(message.text));
}

bool ConsoleDialogs::Ask(const Message& message) {
  Show(message);
  return m_answerYes;
}

}  // namespace tandrel
