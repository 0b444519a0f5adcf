/*
 * Turns each Message into a modal QMessageBox over the stored parent window: the icon is mapped,
 * CR LF line ends become LF, and the text is shown as plain text. Show offers OK alone; Ask offers
 * OK and Cancel and is true only when OK is pressed.
 */
#include "ui/widgets/MessageBoxDialogs.h"

#include <QMessageBox>
#include <QString>

namespace tandrel {

namespace {

// Information, and any value not listed, falls through to the Information icon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      break;
  }
  return QMessageBox::Information;
}

// Message texts carry CR LF line ends; a label breaks the line at LF alone.
QString DisplayText(const std::string& utf8) {
  return QString::fromStdString(utf8).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

int RunBox(const Message& message, QMessageBox::StandardButtons buttons, QWidget* parent) {
  QMessageBox box(BoxIcon(message.icon), QString::fromStdString(message.title),
                  DisplayText(message.text), buttons, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

}  // namespace

MessageBoxDialogs::MessageBoxDialogs(QWidget* parent) : m_parent(parent) {}

void MessageBoxDialogs::Show(const Message& message) { RunBox(message, QMessageBox::Ok, m_parent); }

bool MessageBoxDialogs::Ask(const Message& message) {
  // Any result other than OK, such as Cancel, gives false.
  return RunBox(message, QMessageBox::Ok | QMessageBox::Cancel, m_parent) == QMessageBox::Ok;
}

}  // namespace tandrel
