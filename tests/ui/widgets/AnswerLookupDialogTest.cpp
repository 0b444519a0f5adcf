// 查答案: a number typed or chosen from the recent sheets shows its key, which can be saved as a
// PDF; a worksheet file opened shows the key of its copy as `tandrel answers --from` does; the
// window opens the dialog with its button and Ctrl+K.
#include <QFile>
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
#include <utility>

#include "app/WindowAnswerLookup.h"
#include "stores/CatalogueFiles.h"
#include "ui/model/AnswerLookup.h"
#include "ui/model/StandardExportStep.h"
#include "ui/widgets/AnswerLookupDialog.h"
#include "ui/widgets/MainWindow.h"

namespace tandrel {

namespace {

// Two sheets remembered; every number asked for is noted.
class FakeLookup final : public AnswerLookup {
 public:
  // The key is looked up in upper case, so a number typed in lower case still matches. Each call
  // is recorded in asked exactly as passed. An unknown number gets an empty key and a message that
  // names the number.
  Key AnswerKey(const QString& sheetNumber) override {
    asked << sheetNumber;
    const auto found = keys.find(sheetNumber.toUpper());
    if (found == keys.end()) return {{}, QStringLiteral("卷号 %1 不在出题记录里").arg(sheetNumber)};
    return {found->second, {}};
  }
  // File lookups always return an empty key; the worksheet-file test uses the real
  // WindowAnswerLookup instead.
  Key AnswerKeyInFile(const QString&, const QString&) override { return {}; }
  // Iterates the std::map in key order, so 0000BV64 comes before KRVQWKEB, and stops after most
  // sheets. The question count is the newline count plus one: the KRVQWKEB key has 3 newlines,
  // giving the "4题" that row 1 is expected to show.
  Recent RecentSheets(int most) override {
    Recent recent;
    for (const auto& [number, key] : keys) {
      if (static_cast<int>(recent.sheets.size()) == most) break;
      recent.sheets.push_back({number, QDateTime(QDate(2026, 9, 1), QTime(8, 30)),
                               QStringLiteral("20以内加法（%1题）").arg(key.count(u'\n') + 1)});
    }
    return recent;
  }

  // Keyed by upper-case numbers, which AnswerKey relies on.
  std::map<QString, QString> keys{
      {QStringLiteral("0000BV64"), QStringLiteral("     答案    卷号：0000BV64\n\n 1. 3+4=【7】")},
      {QStringLiteral("KRVQWKEB"),
       QStringLiteral("     答案    卷号：KRVQWKEB\n\n 1. 9+8=【17】\n 2. 6+7=【13】")}};
  QStringList asked;
};

struct Finished {
  // Stays -1 when RunTandrel times out, so any check that expects exit code 0 fails.
  int exitCode = -1;
  QString out;
  QString err;
};

// The program run with its data (and so its journal) in `home`.
Finished RunTandrel(const QStringList& arguments, const QString& home) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The journal follows XDG_DATA_HOME, so runs with different homes ("maker" and "elsewhere")
  // never see each other's sheet numbers.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TANDREL_BINARY), arguments);
  // Waits up to 120 seconds. On a timeout it returns a default Finished, with exit code -1 and
  // empty output.
  if (!process.waitForFinished(120000)) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Discards every path; MainWindow only needs some FileOpener.
class RecordingOpener final : public FileOpener {
 public:
  void Open(const QString&) override {}
};

}  // namespace

class AnswerLookupDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a fresh fake and dialog. Refresh fills the recent-sheets table, which later
  // tests expect to hold two rows.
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
    // Save stays disabled until a key is shown.
    QVERIFY(!save->isEnabled());

    // The number is typed in lower case, and Return starts the lookup.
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
    // A failed lookup clears the previous key.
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
    // Selecting the row is what triggers the lookup; asked holding just this number shows that
    // Refresh looked up no keys.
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
    // nullopt means the save succeeded. The file is then read back with pdftotext, which must be
    // on PATH.
    QCOMPARE(m_dialog->SaveKeyAsPdf(path), std::nullopt);
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("KRVQWKEB")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("6+7=【13】")), qPrintable(text));
  }

  // Files made on another machine: this one's journal is empty, so only the plan a file carries
  // gives the key, the same the command line prints from it.
  void aWorksheetFileShowsTheKeyOfItsCopy() {
    QTemporaryDir folder;
    const QString maker = folder.filePath(QStringLiteral("maker"));
    const QString pdf = folder.filePath(QStringLiteral("两份.pdf"));
    const QString broken = folder.filePath(QStringLiteral("坏.pdf"));
    // Numbered copies are two or more; a workbook holds one each.
    QStringList workbooks;
    for (const auto& [format, output] :
         {std::pair{"xlsx", folder.filePath(QStringLiteral("卷.xlsx"))}, std::pair{"pdf", pdf}}) {
      // The same preset and copy count are generated twice in the "maker" home, once per format.
      // The xlsx run prints one workbook path per line, so two copies give two paths, and the last
      // one is used.
      const Finished made = RunTandrel({"generate", "--preset", "rj-2a-sub-borrow", "--count", "12",
                                        "--copies", "2", "--format", format, "--output", output},
                                       maker);
      QVERIFY2(made.exitCode == 0, qPrintable(made.err));
      if (QLatin1String(format) == QLatin1String("xlsx")) {
        workbooks = made.out.split(u'\n', Qt::SkipEmptyParts);
      }
    }
    QCOMPARE(workbooks.size(), 2);
    const QString workbook = workbooks.constLast();
    QFile bad(broken);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The file has a PDF header and a metadata reference but carries no plan.
    bad.write("%PDF-1.7\n1 0 obj << /Metadata 2 0 R >>\nnot a worksheet\n");
    bad.close();

    const kinds::CatalogueLoad catalogue = kinds::LoadBuiltInCatalogue();
    QVERIFY(catalogue.error.empty());
    // The journal path lies under "elsewhere", not the "maker" home the files were made in, so
    // only the plan inside a file can yield its key.
    WindowAnswerLookup lookup(&catalogue.catalogue,
                              folder.filePath(QStringLiteral("elsewhere/sheet-numbers.json")));
    AnswerLookupDialog dialog(lookup);
    auto* key = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtAnswerKey"));
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("lblAnswerMessage"));
    auto* save = dialog.findChild<QPushButton*>(QStringLiteral("cmdSaveAnswersPdf"));
    QVERIFY(key && message && save && dialog.findChild<QPushButton*>("cmdAnswersFromFile"));

    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    const Finished printed = RunTandrel({"answers", "--from", workbook}, elsewhere);
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
    dialog.LookUpInFile(workbook);
    // Both sides are trimmed so that differences in leading or trailing whitespace and newlines do
    // not matter.
    QCOMPARE(key->toPlainText().trimmed(), printed.out.trimmed());
    QVERIFY(key->toPlainText().contains(QStringLiteral("【")));
    QVERIFY(message->text().isEmpty());
    QVERIFY(save->isEnabled());

    // Two copies in one file: the number in the box names one.
    dialog.LookUpInFile(pdf);
    // A file holding two copies gives no key, only a message that lists the copies.
    QVERIFY(key->toPlainText().isEmpty());
    QVERIFY2(message->text().contains(QStringLiteral("2 份题目")), qPrintable(message->text()));
    // Takes the text between the first '、' and the next '）' in the message as the second copy's
    // number.
    const QString second = message->text().section(u'、', 1, 1).section(u'）', 0, 0);
    const Finished secondPrinted = RunTandrel({"answers", second, "--from", pdf}, elsewhere);
    QVERIFY2(secondPrinted.exitCode == 0, qPrintable(secondPrinted.err));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtSheetNumber"))->setText(second);
    // With a number in the box, the file lookup picks that copy.
    dialog.LookUpInFile(pdf);
    QCOMPARE(key->toPlainText().trimmed(), secondPrinted.out.trimmed());

    // A file that carries no plan is refused as the command line refuses it.
    const Finished refused = RunTandrel({"answers", "--from", broken}, elsewhere);
    QVERIFY(refused.exitCode != 0);
    dialog.LookUpInFile(broken);
    QVERIFY(key->toPlainText().isEmpty());
    QVERIFY(!save->isEnabled());
    QVERIFY(!message->text().isEmpty());
    // The dialog's message must appear word for word in the command line's error output.
    QVERIFY2(refused.err.contains(message->text()), qPrintable(refused.err + message->text()));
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
    // The button stays hidden until a lookup is set.
    QVERIFY(!button->isVisible());
    window.SetAnswerLookup(m_lookup.get());
    QVERIFY(button->isVisible());
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    auto* dialog = window.findChild<AnswerLookupDialog*>(QStringLiteral("dlgAnswerLookup"));
    QVERIFY(dialog);
    // Polled because the dialog may be shown through the event loop after the key press.
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("lstRecentSheets"))->rowCount(), 2);
  }

 private:
  // Declared before m_dialog, so it is destroyed after the dialog that holds a reference to it.
  std::unique_ptr<FakeLookup> m_lookup;
  std::unique_ptr<AnswerLookupDialog> m_dialog;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::AnswerLookupDialogTest)
#include "AnswerLookupDialogTest.moc"
