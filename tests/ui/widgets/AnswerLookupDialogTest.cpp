// 查答案: a number typed or chosen from the recent sheets shows its key, which can be saved as a
// PDF; the window opens the dialog with its button and Ctrl+K.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

#include "ui/model/AnswerLookup.h"
#include "ui/model/StandardExportStep.h"
#include "ui/widgets/AnswerLookupDialog.h"
#include "ui/widgets/MainWindow.h"

namespace tandrel {

namespace {

// Two sheets remembered; every number asked for is noted.
class FakeLookup final : public AnswerLookup {
 public:
  Key AnswerKey(const QString& sheetNumber) override {
    asked << sheetNumber;
    const auto found = keys.find(sheetNumber.toUpper());
    if (found == keys.end()) return {{}, QStringLiteral("卷号 %1 不在出题记录里").arg(sheetNumber)};
    return {found->second, {}};
  }
  Recent RecentSheets(int most) override {
    Recent recent;
    for (const auto& [number, key] : keys) {
      if (static_cast<int>(recent.sheets.size()) == most) break;
      recent.sheets.push_back({number, QDateTime(QDate(2026, 9, 1), QTime(8, 30)),
                               QStringLiteral("20以内加法（%1题）").arg(key.count(u'\n') + 1)});
    }
    return recent;
  }

  std::map<QString, QString> keys{
      {QStringLiteral("0000BV64"), QStringLiteral("     答案    卷号：0000BV64\n\n 1. 3+4=【7】")},
      {QStringLiteral("KRVQWKEB"),
       QStringLiteral("     答案    卷号：KRVQWKEB\n\n 1. 9+8=【17】\n 2. 6+7=【13】")}};
  QStringList asked;
};

class RecordingOpener final : public FileOpener {
 public:
  void Open(const QString&) override {}
};

}  // namespace

class AnswerLookupDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_lookup = std::make_unique<FakeLookup>();
    m_dialog = std::make_unique<AnswerLookupDialog>(*m_lookup);
    m_dialog->Refresh();
  }

  void aTypedNumberShowsItsKey() {
    auto* number = m_dialog->findChild<QLineEdit*>(QStringLiteral("txtSheetNumber"));
    auto* key = m_dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtAnswerKey"));
    auto* save = m_dialog->findChild<QPushButton*>(QStringLiteral("cmdSaveAnswersPdf"));
    auto* message = m_dialog->findChild<QLabel*>(QStringLiteral("lblAnswerMessage"));
    QVERIFY(number && key && save && message);
    QVERIFY(!save->isEnabled());

    QTest::keyClicks(number, QStringLiteral("krvqwkeb"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(key->toPlainText(), m_lookup->keys[QStringLiteral("KRVQWKEB")]);
    QVERIFY(save->isEnabled());
    QVERIFY(message->text().isEmpty());

    // A number of no sheet says so and leaves nothing to print.
    number->clear();
    QTest::keyClicks(number, QStringLiteral("ZZZZZZZZ"));
    QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("cmdFindAnswers")),
                      Qt::LeftButton);
    QVERIFY(key->toPlainText().isEmpty());
    QVERIFY(message->text().contains(QStringLiteral("ZZZZZZZZ")));
    QVERIFY(!save->isEnabled());
  }

  void aRecentSheetChosenShowsItsKey() {
    auto* recent = m_dialog->findChild<QTableWidget*>(QStringLiteral("lstRecentSheets"));
    QVERIFY(recent);
    QCOMPARE(recent->rowCount(), 2);
    QCOMPARE(recent->item(1, 0)->text(), QStringLiteral("KRVQWKEB"));
    QCOMPARE(recent->item(1, 1)->text(), QStringLiteral("2026-09-01 08:30"));
    QCOMPARE(recent->item(1, 2)->text(), QStringLiteral("20以内加法（4题）"));
    recent->selectRow(1);
    QCOMPARE(m_lookup->asked, QStringList{QStringLiteral("KRVQWKEB")});
    QCOMPARE(m_dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtAnswerKey"))->toPlainText(),
             m_lookup->keys[QStringLiteral("KRVQWKEB")]);
  }

  void theKeyIsSavedAsAPdf() {
    QTemporaryDir folder;
    m_dialog->findChild<QLineEdit*>(QStringLiteral("txtSheetNumber"))
        ->setText(QStringLiteral("KRVQWKEB"));
    m_dialog->LookUp();
    const QString path = folder.filePath(QStringLiteral("答案.pdf"));
    QCOMPARE(m_dialog->SaveKeyAsPdf(path), std::nullopt);
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("KRVQWKEB")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("6+7=【13】")), qPrintable(text));
  }

  void theWindowOpensItWithCtrlK() {
    QTemporaryDir folder;
    StandardExportStep exportStep(folder.path());
    RecordingOpener opener;
    MainWindow window(SystemSettings{}, exportStep, opener);
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdAnswerLookup"));
    QVERIFY(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!button->isVisible());
    window.SetAnswerLookup(m_lookup.get());
    QVERIFY(button->isVisible());
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    auto* dialog = window.findChild<AnswerLookupDialog*>(QStringLiteral("dlgAnswerLookup"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("lstRecentSheets"))->rowCount(), 2);
  }

 private:
  std::unique_ptr<FakeLookup> m_lookup;
  std::unique_ptr<AnswerLookupDialog> m_dialog;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::AnswerLookupDialogTest)
#include "AnswerLookupDialogTest.moc"
