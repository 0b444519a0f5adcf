/*
 * Tests drive the about box through three injected services: an UpdateTestServer that serves the
 * download page, RecordingDialogs that captures messages and questions, and a RecordingUrlOpener
 * that captures opened links. init builds a fresh server, both recorders and a shown box before
 * each test, and cleanup tears them down again. Assertions check what the fakes recorded
 * (requested paths, shown messages, opened URLs), not real network or browser effects. The last
 * two tests build their own boxes: one given a plain http page, one default-constructed.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTest>

#include <memory>

#include "UpdateTestFakes.h"
#include "UpdateTestServer.h"
#include "support/RecordingDialogs.h"
#include "tandrel/Version.h"
#include "ui/widgets/AboutBox.h"
#include "ui/widgets/AboutText.h"
#include "ui/widgets/UpdateRules.h"

namespace tandrel {

using test_support::RecordingDialogs;

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void captionNamesProgramAndVersion();
  void descriptionIsStoredAsGbkAndShownDecoded();
  void buttons();
  void keysRunTheUpdateCheck_data();
  void keysRunTheUpdateCheck();
  void returnButtonCloses();
  void closeBoxCloses();
  void linksOpenTheirAddresses_data();
  void linksOpenTheirAddresses();
  void downloadLinkOpensHttpsOnly();
  void programBoxShowsTheBuildsAddresses();

 private:
  // Aborts the whole run with qFatal when no descendant has this object name, so a renamed control
  // fails at once instead of handing a null pointer to the test.
  template <typename T>
  T* Child(const char* name) const {
    T* child = m_box->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }

  std::unique_ptr<UpdateTestServer> m_server;
  std::unique_ptr<RecordingDialogs> m_dialogs;
  std::unique_ptr<RecordingUrlOpener> m_opener;
  std::unique_ptr<AboutBox> m_box;
};

void AboutBoxTest::init() {
  m_server = std::make_unique<UpdateTestServer>();
  // The page offers the version that runs: the check answers with its no-newer message.
  m_server->SetResponse(
      QStringLiteral("/download.html"),
      UpdateTestServer::Response(
          200, "text/html; charset=utf-8",
          (QStringLiteral("<title>") + CurrentVersionText() + QStringLiteral("下载</title>"))
              .toUtf8()));
  // The recorder is built with answer false, so it answers false to any question it is asked; the
  // update-check test expects none to be asked.
  m_dialogs = std::make_unique<RecordingDialogs>(/*answer=*/false);
  m_opener = std::make_unique<RecordingUrlOpener>();
  m_box = std::make_unique<AboutBox>(
      nullptr, AboutBoxServices{m_dialogs.get(), m_opener.get(),
                                m_server->Url(QStringLiteral("/download.html"))});
  m_box->show();
  // Key and mouse events in the tests need a mapped window with focus, so each test waits until
  // the window is exposed.
  QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
}

// The box goes first because it was given raw pointers to the dialogs and the opener; the server
// goes last.
void AboutBoxTest::cleanup() {
  m_box.reset();
  m_opener.reset();
  m_dialogs.reset();
  m_server.reset();
}

void AboutBoxTest::captionNamesProgramAndVersion() {
  QCOMPARE(m_box->objectName(), QStringLiteral("frmAbout"));
  QCOMPARE(m_box->windowTitle(), QStringLiteral("关于 Tandrel " TANDREL_TEST_VERSION));
}

void AboutBoxTest::descriptionIsStoredAsGbkAndShownDecoded() {
  const QByteArray stored = AboutTextBytes();
  QVERIFY(stored.contains("\r\n"));
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString readAsUtf8 = utf8.decode(stored);
  QVERIFY2(utf8.hasError() && readAsUtf8.contains(QChar::ReplacementCharacter),
           "the description must be stored as GBK, not UTF-8");

  const auto* text1 = Child<QPlainTextEdit>("Text1");
  QVERIFY(text1->isReadOnly());
  const QString shown = text1->toPlainText();
  QVERIFY(!shown.contains(QChar::ReplacementCharacter));
  QVERIFY(!shown.contains(u'\r'));
  QVERIFY(shown.contains(QStringLiteral("小学生四则运算练习题生成器")));
  QVERIFY(shown.contains(QStringLiteral("主要功能：")));
  QVERIFY(shown.contains(QStringLiteral("更新记录：")));
  // The change log has a dated section for the version that runs.
  QVERIFY(shown.contains(QStringLiteral("\t版本 " TANDREL_TEST_VERSION "\n")));
  QVERIFY(shown.contains(QStringLiteral("2026-12-12\t版本 1.0.0")));
  // Every export and the Print button are described, in the features and the change log.
  for (const char* word : {"PDF", "答案", "打印"}) {
    const QString caption = QString::fromUtf8(word);
    const qsizetype log = shown.indexOf(QStringLiteral("更新记录："));
    QVERIFY2(shown.left(log).contains(caption), word);
    QVERIFY2(shown.mid(log).contains(caption), word);
  }
  // Nothing to scroll sideways: no horizontal scroll bar.
  QCOMPARE(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(!text1->horizontalScrollBar()->isVisible());
}

void AboutBoxTest::buttons() {
  const auto* update = Child<QPushButton>("CmdUpdate");
  QCOMPARE(update->text(), QStringLiteral("检查更新"));
  // As the default button, Update is the one Enter activates.
  QVERIFY(update->isDefault());
  QCOMPARE(Child<QPushButton>("cmdOK")->text(), QStringLiteral("返    回"));
}

void AboutBoxTest::keysRunTheUpdateCheck_data() {
  QTest::addColumn<int>("key");
  // Both keys are expected to run the check and leave the box open.
  QTest::newRow("Esc") << int(Qt::Key_Escape);
  QTest::newRow("Enter") << int(Qt::Key_Return);
}

void AboutBoxTest::keysRunTheUpdateCheck() {
  QFETCH(int, key);
  // The key goes where the user's would: to the control that has the focus when the box opens.
  QWidget* focused = m_box->focusWidget();
  QVERIFY(focused);
  QTest::keyClick(focused, Qt::Key(key));

  // There is exactly one request, for the page. Its title carries the running version, so exactly
  // one no-newer message is shown and no question is asked.
  QCOMPARE(m_server->RequestedPaths(), QList<QByteArray>{"/download.html"});
  QVERIFY(m_dialogs->asked.empty());
  QCOMPARE(m_dialogs->shown.size(), std::size_t{1});
  QCOMPARE(m_dialogs->shown.front().text,
           std::string("未找到新的版本...！\r\n\r\n可点击下面连接去网站下载新版本"));
  QVERIFY(m_box->isVisible());
}

void AboutBoxTest::returnButtonCloses() {
  QTest::mouseClick(Child<QPushButton>("cmdOK"), Qt::LeftButton);
  // The test polls because the hide can arrive through the event loop rather than during the
  // click.
  QTRY_VERIFY(!m_box->isVisible());
  QVERIFY(m_server->Requests().isEmpty());
  QVERIFY(m_dialogs->shown.empty() && m_dialogs->asked.empty());
}

void AboutBoxTest::closeBoxCloses() {
  // close() returns true only when the close event is accepted.
  QVERIFY(m_box->close());
  QVERIFY(!m_box->isVisible());
  QVERIFY(m_server->Requests().isEmpty());
}

void AboutBoxTest::linksOpenTheirAddresses_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<bool>("mail");
  // Each row gives the label's object name and whether it is the mail link rather than the page
  // link.
  QTest::newRow("download page") << "lblTitle" << false;
  QTest::newRow("mail") << "Label1" << true;
}

void AboutBoxTest::linksOpenTheirAddresses() {
  QFETCH(QString, label);
  QFETCH(bool, mail);
  const QUrl page = m_server->Url(QStringLiteral("/download.html"));
  const QString mailAddress = QString::fromUtf8(version::kAuthorMailAddress);
  auto* link = Child<QLabel>(label.toLatin1().constData());
  // The label shows the bare address, with no mailto prefix.
  QCOMPARE(link->text(), mail ? mailAddress : page.toString());
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

  // The click lands two pixels in from the left edge, at half height, so it hits the start of the
  // text.
  QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(2, link->height() / 2));

  // The mail link opens a mailto URL built from the address, and the page link opens the page URL
  // itself. Neither fetches anything from the server.
  QCOMPARE(m_opener->Opened(),
           QList<QUrl>{mail ? QUrl(QStringLiteral("mailto:") + mailAddress) : page});
  QVERIFY(m_server->Requests().isEmpty());
}

// Built with a plain http page address: clicking the link is expected to open nothing. A local
// opener keeps m_opener out of the check.
void AboutBoxTest::downloadLinkOpensHttpsOnly() {
  RecordingUrlOpener opener;
  AboutBox box(nullptr,
               {m_dialogs.get(), &opener, QUrl(QStringLiteral("http://tandrel.example.org/"))});
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));

  QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("lblTitle")), Qt::LeftButton,
                    Qt::NoModifier, QPoint(2, 2));

  QVERIFY(opener.Opened().isEmpty());
}

// A default-constructed box takes its addresses from the version constants, and the page address
// is required to be https.
void AboutBoxTest::programBoxShowsTheBuildsAddresses() {
  const AboutBox box;
  const QString page = box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
  QCOMPARE(page, QString::fromUtf8(version::kDownloadPageAddress));
  QVERIFY(page.startsWith(QLatin1String("https://")));
  QCOMPARE(box.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
           QString::fromUtf8(version::kAuthorMailAddress));
}

}  // namespace tandrel

QTEST_MAIN(tandrel::AboutBoxTest)
#include "AboutBoxTest.moc"
