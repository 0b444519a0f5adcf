/*
 * Checks that MessageBoxDialogs shows its messages through a QMessageBox. Before the call that
 * opens the box, AnswerNextBox queues a zero-delay timer. That timer fires inside the box's modal
 * event loop, records what the box shows into a SeenBox, and clicks one button to end the box.
 * Each test is data-driven: one pairs a MessageIcon with the QMessageBox icon it must map to, the
 * other pairs a pressed button with the answer Ask must return.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ui/widgets/MessageBoxDialogs.h"

namespace tandrel {

namespace {

// What the box looked like while it was open.
struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;
};

// Inspects the message box once it is up and presses `press` on it.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton press) {
  // A zero-delay single shot runs only once the event loop spins, and that first happens inside
  // the modal box's own loop. seen is captured by reference, so it must outlive the box, as the
  // callers' locals do.
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // qFatal ends the run instead of leaving the test blocked on a box that nobody closes.
    if (!box) qFatal("no message box is open");
    seen = SeenBox{box->icon(), box->windowTitle(), box->text(), box->standardButtons(),
                   box->parentWidget()};
    // The click closes the box and hands control back to the Show or Ask call under test.
    box->button(press)->click();
  });
}

}  // namespace

class MessageBoxDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void showHasIconTitleTextAndOk_data();
  void showHasIconTitleTextAndOk();
  void askAnswersByButton_data();
  void askAnswersByButton();
};

void MessageBoxDialogsTest::showHasIconTitleTextAndOk_data() {
  QTest::addColumn<MessageIcon>("icon");
  QTest::addColumn<QMessageBox::Icon>("boxIcon");
  QTest::newRow("critical") << MessageIcon::Critical << QMessageBox::Critical;
  QTest::newRow("question") << MessageIcon::Question << QMessageBox::Question;
  // Exclamation has no QMessageBox namesake; it maps to the Warning icon.
  QTest::newRow("exclamation") << MessageIcon::Exclamation << QMessageBox::Warning;
  QTest::newRow("information") << MessageIcon::Information << QMessageBox::Information;
}

void MessageBoxDialogsTest::showHasIconTitleTextAndOk() {
  QFETCH(MessageIcon, icon);
  QFETCH(QMessageBox::Icon, boxIcon);
  QWidget owner;
  // The owner is shown, and it is the widget the box must be parented to.
  owner.show();
  MessageBoxDialogs dialogs(&owner);
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);

  // The text uses Windows line breaks, and each "\r\n" must reach the box as "\n", so the two
  // breaks become "\n\n".
  dialogs.Show(Message{icon, "提示", "未找到新的版本...！\r\n\r\n第二行"});

  QCOMPARE(seen.icon, boxIcon);
  QCOMPARE(seen.title, QStringLiteral("提示"));
  QCOMPARE(seen.text, QStringLiteral("未找到新的版本...！\n\n第二行"));
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen.parent, &owner);
}

void MessageBoxDialogsTest::askAnswersByButton_data() {
  QTest::addColumn<QMessageBox::StandardButton>("press");
  QTest::addColumn<bool>("answer");
  QTest::newRow("OK") << QMessageBox::Ok << true;
  QTest::newRow("Cancel") << QMessageBox::Cancel << false;
}

void MessageBoxDialogsTest::askAnswersByButton() {
  QFETCH(QMessageBox::StandardButton, press);
  QFETCH(bool, answer);
  // With no parent the box is top-level; only the answer, icon and buttons are checked here.
  MessageBoxDialogs dialogs(nullptr);
  SeenBox seen;
  AnswerNextBox(seen, press);

  // Ask returns true for OK and false for Cancel, while the box offers both buttons.
  const bool accepted = dialogs.Ask(Message{MessageIcon::Question, "提示", "继续吗？"});

  QCOMPARE(accepted, answer);
  QCOMPARE(seen.icon, QMessageBox::Question);
  QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
}

}  // namespace tandrel

QTEST_MAIN(tandrel::MessageBoxDialogsTest)
#include "MessageBoxDialogsTest.moc"
