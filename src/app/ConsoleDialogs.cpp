#include "app/ConsoleDialogs.h"

namespace tandrel {

ConsoleDialogs::ConsoleDialogs(Console& console, bool answerYes)
    : m_console(console), m_answerYes(answerYes) {}

void ConsoleDialogs::Show(const Message& message) {
  m_console.Err(QString::fromStdString(message.title) + QStringLiteral(": ") +
                QString::fromStdString(message.text));
}

// Without --yes a question is answered "取消", which ends the run; the user learns how to
// answer "确定" instead.
bool ConsoleDialogs::Ask(const Message& message) {
  Show(message);
  if (!m_answerYes) m_console.Err(QStringLiteral("已取消。要按“确定”继续，请加上 --yes"));
  return m_answerYes;
}

}  // namespace tandrel
