/*
 * Drives UpdateChecker end to end against a local UpdateTestServer, with RecordingDialogs and
 * RecordingUrlOpener standing in for real dialogs and the browser. Each test sets the server's
 * reply for each path and builds a checker from a start address, the two recorders and, where
 * needed, FetchLimits. It then calls Run once and compares what was recorded: the notice texts,
 * the opened URLs, and the raw requests or paths the server received. The assertions come straight
 * after Run returns, so Run must finish the whole check, waiting included, before it returns. The
 * three message constants are the exact texts expected from the checker, so any change to its
 * wording must be made here too.
 */
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include "UpdateTestFakes.h"
#include "UpdateTestServer.h"
#include "support/RecordingDialogs.h"
#include "ui/widgets/UpdateChecker.h"
#include "ui/widgets/UpdateRules.h"

using namespace std::chrono_literals;

namespace tandrel {

using test_support::RecordingDialogs;

namespace {

// Expected when the page's version text does not sort after the running one. The embedded CRLF
// pair is part of the text and must match exactly.
const QString kNoNewerVersion =
    QStringLiteral("未找到新的版本...！\r\n\r\n可点击下面连接去网站下载新版本");
// Expected whenever no usable reply arrives: a refused connection, a time-out, endless headers, or
// an address that is never fetched.
const QString kNetworkFailure = QStringLiteral("请检测网络是否正常...！");
// Expected when a reply arrived but gave no title to judge. This covers refused redirects and
// running out of redirects.
const QString kUnexpectedAnswer =
    QStringLiteral("已连接到服务器，但它的回答不是预期的下载页面，请稍后再试或直接去网站查看...！");

// Produces GBK bytes, so a row can serve a page whose bytes differ from UTF-8 and show that the
// declared charset is used.
QByteArray Gbk(const QString& text) {
  QStringEncoder gbk("GBK");
  return gbk.encode(text);
}

// Wraps a title in a minimal page encoded as UTF-8. The rows pair it with a utf-8 Content-Type.
QByteArray Titled(const QString& title) {
  return (QStringLiteral("<html><head><title>") + title + QStringLiteral("</title></head></html>"))
      .toUtf8();
}

// Every message of the check is a notice titled "提示"; returns their texts.
QStringList NoticeTexts(const RecordingDialogs& dialogs) {
  QStringList texts;
  for (const Message& message : dialogs.shown) {
    // A message of the wrong kind or title is recorded by its title with a prefix, so it fails the
    // comparison with a readable difference instead of passing on its text alone.
    if (message.icon != MessageIcon::Information || message.title != "提示") {
      texts.append(QStringLiteral("not a notice: ") + QString::fromStdString(message.title));
    } else {
      texts.append(QString::fromStdString(message.text));
    }
  }
  // Questions are appended after all notices, so any question at all makes the list differ from
  // the expected one.
  for (const Message& question : dialogs.asked) {
    texts.append(QStringLiteral("a question: ") + QString::fromStdString(question.text));
  }
  return texts;
}

}  // namespace

// QTest runs the private slots in declaration order. Each slot ending in _data supplies rows for
// the slot of the same name, which then runs once per row.
class UpdateCheckerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void answersOfTheDownloadPage_data();
  void answersOfTheDownloadPage();
  void sendsOneGetWithXmlContentType();
  void refusedConnectionReportsTheNetwork();
  void silentServerHitsTheTimeOutWhileEventsGoOn();
  void endlessPageIsReadUpTo64KiB();
  void redirectToPlainHttpIsRefused();
  void httpsRedirectsAreFollowedUpToFive_data();
  void httpsRedirectsAreFollowedUpToFive();
  void theTimeLimitHoldsForHeadersToo_data();
  void theTimeLimitHoldsForHeadersToo();
  void disallowedAddressIsNotFetched();
};

// Runs once before all tests. The HTTPS redirect rows rely on the test certificate being trusted
// from here on.
void UpdateCheckerTest::initTestCase() { UpdateTestServer::TrustTestCertificate(); }

// Each row gives the raw reply for the page, whether the checker should open it, and the exact
// notices expected.
void UpdateCheckerTest::answersOfTheDownloadPage_data() {
  QTest::addColumn<QByteArray>("response");
  QTest::addColumn<bool>("opensPage");
  QTest::addColumn<QStringList>("messages");
  const QString newer = QStringLiteral("数学园地|Tandrel 9.9.9下载");
  const QByteArray utf8 = "text/html; charset=utf-8";
  // The filler character takes three UTF-8 bytes. 900 of them are 2700 bytes but fewer than 1024
  // characters, while 1100 push the title past 1024 characters.
  const QString filler900 = QString(900, QChar(u'数'));
  const QString filler1100 = QString(1100, QChar(u'数'));

  QTest::newRow("newer version opens the page")
      << UpdateTestServer::Response(200, utf8, Titled(newer)) << true << QStringList();
  // The title carries exactly the running version, so it is not newer and only the no-newer notice
  // appears.
  QTest::newRow("same version says so")
      << UpdateTestServer::Response(
             200, utf8,
             Titled(QStringLiteral("数学园地|") + CurrentVersionText() + QStringLiteral("下载")))
      << false << QStringList{kNoNewerVersion};
  // The blank after the bar stays in the version text, and a blank sorts before a letter, so the
  // page counts as not newer.
  QTest::newRow("blank after the bar")
      << UpdateTestServer::Response(200, utf8,
                                    Titled(QStringLiteral("数学园地| Tandrel 9.9.9下载")))
      << false << QStringList{kNoNewerVersion};
  QTest::newRow("download word first")
      << UpdateTestServer::Response(200, utf8, Titled(QStringLiteral("下载 Tandrel 9.9.9")))
      << false << QStringList{kNoNewerVersion};
  QTest::newRow("no title is an unexpected answer")
      << UpdateTestServer::Response(200, utf8, "<html><body>Tandrel 9.9.9下载</body></html>")
      << false << QStringList{kUnexpectedAnswer};
  QTest::newRow("tags in the wrong order are an unexpected answer")
      << UpdateTestServer::Response(200, utf8, "</title>Tandrel 9.9.9下载<title>") << false
      << QStringList{kUnexpectedAnswer};
  // The 1100 filler characters come first, so the opening title tag starts beyond the first 1024
  // characters and is never seen.
  QTest::newRow("title beyond 1024 characters is an unexpected answer")
      << UpdateTestServer::Response(200, utf8, filler1100.toUtf8() + Titled(newer)) << false
      << QStringList{kUnexpectedAnswer};
  // Here the filler is 2700 bytes but only 900 characters. The cut counts characters, so the whole
  // title still fits and the page opens.
  QTest::newRow("title within 1024 characters but beyond 1024 bytes")
      << UpdateTestServer::Response(200, utf8, filler900.toUtf8() + Titled(newer)) << true
      << QStringList();
  QTest::newRow("page in GBK") << UpdateTestServer::Response(200, "text/html; charset=GBK",
                                                             Gbk(QStringLiteral("<title>") + newer +
                                                                 QStringLiteral("</title>")))
                               << true << QStringList();
  // The status code is not judged: a 404 reply that carries a newer title still opens the page.
  QTest::newRow("error page with a title counts")
      << UpdateTestServer::Response(404, utf8, Titled(newer)) << true << QStringList();
  QTest::newRow("server error page without a title is an unexpected answer")
      << UpdateTestServer::Response(500, utf8, "<html>oops</html>") << false
      << QStringList{kUnexpectedAnswer};
}

void UpdateCheckerTest::answersOfTheDownloadPage() {
  QFETCH(QByteArray, response);
  QFETCH(bool, opensPage);
  QFETCH(QStringList, messages);
  UpdateTestServer server;
  server.SetResponse(QStringLiteral("/download.html"), response);
  // Every question would be answered false, but NoticeTexts turns any question into a mismatch
  // anyway.
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  const QUrl page = server.Url(QStringLiteral("/download.html"));

  UpdateChecker(page, dialogs, opener).Run();

  QCOMPARE(NoticeTexts(dialogs), messages);
  // The URL opened must be exactly the start address.
  QCOMPARE(opener.Opened(), opensPage ? QList<QUrl>{page} : QList<QUrl>());
}

void UpdateCheckerTest::sendsOneGetWithXmlContentType() {
  UpdateTestServer server;
  server.SetResponse(QStringLiteral("/"), UpdateTestServer::Response(200, "text/html", ""));
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;

  UpdateChecker(server.Url(), dialogs, opener).Run();

  QCOMPARE(server.Requests().size(), 1);
  const QByteArray head = server.Requests().first();
  // The raw head must begin with a GET for "/" over HTTP/1.1 and carry the text/XML Content-Type
  // among its headers.
  QVERIFY2(head.startsWith("GET / HTTP/1.1\r\n"), head.constData());
  QVERIFY2(head.contains("\r\nContent-Type: text/XML"), head.constData());
}

void UpdateCheckerTest::refusedConnectionReportsTheNetwork() {
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  // No server listens on this port, so the connection fails and must end in the network notice
  // with nothing opened.
  const QUrl nobodyListens(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedLoopbackPort()));

  UpdateChecker(nobodyListens, dialogs, opener).Run();

  QCOMPARE(NoticeTexts(dialogs), QStringList{kNetworkFailure});
  QVERIFY(opener.Opened().isEmpty());
}

void UpdateCheckerTest::silentServerHitsTheTimeOutWhileEventsGoOn() {
  UpdateTestServer server;  // has no answer for "/"
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  FetchLimits limits;
  // The server never answers, so only this half-second limit ends the wait.
  limits.timeout = 500ms;
  // Recorded from inside the wait: the event loop runs and the pointer is busy.
  std::optional<Qt::CursorShape> cursorWhileWaiting;
  // The callback fires 100 ms into the 500 ms wait. If Run blocked the event loop, it would not
  // run before the assertions and the optional would stay empty. A missing override cursor records
  // ArrowCursor, so that case fails too.
  QTimer::singleShot(100ms, [&cursorWhileWaiting] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    cursorWhileWaiting = cursor ? cursor->shape() : Qt::ArrowCursor;
  });

  UpdateChecker(server.Url(), dialogs, opener, limits).Run();

  QCOMPARE(server.Requests().size(), 1);
  QCOMPARE(NoticeTexts(dialogs), QStringList{kNetworkFailure});
  QCOMPARE(cursorWhileWaiting, std::optional(Qt::WaitCursor));
  // After Run returns, no override cursor may remain on the stack.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void UpdateCheckerTest::endlessPageIsReadUpTo64KiB() {
  // Title first, then more than 64 KiB, and the connection stays open: only stopping at the
  // limit gets an answer before the time-out.
  UpdateTestServer server;
  const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n";
  // The trailing true keeps the connection open after these bytes. 70 000 filler bytes plus the
  // head and the title exceed the 65 536 bytes of 64 KiB.
  server.SetResponse(QStringLiteral("/"),
                     head + Titled(QStringLiteral("Tandrel 9.9.9下载")) + QByteArray(70'000, 'x'),
                     true);
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  FetchLimits limits;
  // With a ten-second limit, a run that waits for the end of the reply would hit the time-out and
  // show the network notice instead of opening the page.
  limits.timeout = 10s;

  UpdateChecker(server.Url(), dialogs, opener, limits).Run();

  QCOMPARE(NoticeTexts(dialogs), QStringList());
  QCOMPARE(opener.Opened(), QList<QUrl>{server.Url()});
}

void UpdateCheckerTest::redirectToPlainHttpIsRefused() {
  UpdateTestServer server;
  const QUrl moved = server.Url(QStringLiteral("/moved"));
  // The Location is a full plain-http address on the same loopback server.
  server.SetResponse(QStringLiteral("/"), "HTTP/1.1 302 Found\r\nLocation: " + moved.toEncoded() +
                                              "\r\nContent-Length: 0\r\n\r\n");
  server.SetResponse(
      QStringLiteral("/moved"),
      UpdateTestServer::Response(200, "text/html", Titled(QStringLiteral("Tandrel 9.9.9下载"))));
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;

  UpdateChecker(server.Url(), dialogs, opener).Run();

  // Only "/" may be requested. The refused redirect turns the 302 reply into an unexpected answer,
  // not a fetch of "/moved".
  QCOMPARE(server.RequestedPaths(), QList<QByteArray>{"/"});
  QCOMPARE(NoticeTexts(dialogs), QStringList{kUnexpectedAnswer});
  QVERIFY(opener.Opened().isEmpty());
}

void UpdateCheckerTest::httpsRedirectsAreFollowedUpToFive_data() {
  QTest::addColumn<QStringList>("redirecting");  // each sends on to the next, the last to:
  QTest::addColumn<QString>("lastTarget");
  QTest::addColumn<QStringList>("asked");  // the paths requested, in order
  QTest::addColumn<bool>("found");         // "/page" has a newer version
  // hops(3) gives /hop3, /hop2, /hop1, so the first path names how many redirects lie ahead.
  const auto hops = [](int count) {
    QStringList paths;
    for (int hop = count; hop >= 1; --hop) paths << QStringLiteral("/hop%1").arg(hop);
    return paths;
  };
  const QString page = QStringLiteral("/page");
  for (int count = 1; count <= 5; ++count) {
    QTest::addRow("%d redirects", count)
        << hops(count) << page << hops(count) + QStringList{page} << true;
  }
  // All six redirecting paths are requested but "/page" never is: the sixth Location is not
  // followed.
  QTest::newRow("6 redirects") << hops(6) << page << hops(6) << false;
  // "/a" and "/b" point at each other. The first request plus five followed redirects make six
  // alternating requests before the checker stops.
  QTest::newRow("redirect loop") << QStringList{"/a", "/b"} << QStringLiteral("/a")
                                 << QStringList{"/a", "/b", "/a", "/b", "/a", "/b"} << false;
}

void UpdateCheckerTest::httpsRedirectsAreFollowedUpToFive() {
  QFETCH(QStringList, redirecting);
  QFETCH(QString, lastTarget);
  QFETCH(QStringList, asked);
  QFETCH(bool, found);
  // HTTPS is used because the address rules allow redirects to https targets only.
  UpdateTestServer server(UpdateTestServer::Scheme::Https);
  // Alternately a whole address and a path alone, with each redirect status in turn.
  const QList<int> statuses{301, 302, 303, 307, 308};
  for (qsizetype hop = 0; hop < redirecting.size(); ++hop) {
    // Each hop sends on to the next redirecting path, and the last hop to lastTarget. In the loop
    // row, "/b" points back to "/a".
    const QString target = hop + 1 < redirecting.size() ? redirecting[hop + 1] : lastTarget;
    // For five hops: hop 0 is absolute with 301, hop 1 a path with 302, and so on to hop 4,
    // absolute with 308. A sixth hop wraps back to 301.
    const QByteArray location = hop % 2 == 0 ? server.Url(target).toEncoded() : target.toUtf8();
    server.SetResponse(redirecting[hop],
                       UpdateTestServer::Redirect(statuses[hop % statuses.size()], location));
  }
  server.SetResponse(
      QStringLiteral("/page"),
      UpdateTestServer::Response(200, "text/html", Titled(QStringLiteral("Tandrel 9.9.9下载"))));
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  // The page opened must be this first address, not the place the redirects ended up.
  const QUrl start = server.Url(redirecting.first());

  UpdateChecker(start, dialogs, opener).Run();

  QList<QByteArray> askedPaths;
  for (const QString& path : asked) askedPaths << path.toUtf8();
  QCOMPARE(server.RequestedPaths(), askedPaths);
  QCOMPARE(NoticeTexts(dialogs), found ? QStringList() : QStringList{kUnexpectedAnswer});
  QCOMPARE(opener.Opened(), found ? QList<QUrl>{start} : QList<QUrl>());
}

// Each row gives a head that never ends: one 20 MB header line held open, header lines repeated
// without the closing blank line, or one line growing without its CRLF.
void UpdateCheckerTest::theTimeLimitHoldsForHeadersToo_data() {
  QTest::addColumn<QByteArray>("head");
  QTest::addColumn<QByteArray>("repeated");
  QTest::newRow("one 20 MB header line")
      << "HTTP/1.1 200 OK\r\nX-Filler: " + QByteArray(20 * 1024 * 1024, 'a') + "\r\n\r\n"
      << QByteArray();
  QTest::newRow("endless header lines")
      << QByteArray("HTTP/1.1 200 OK\r\n")
      << QByteArray("X-Filler: aaaaaaaaaaaaaaaa\r\n").repeated(512);
  QTest::newRow("endless header line")
      << QByteArray("HTTP/1.1 200 OK\r\nX-Filler: ") << QByteArray(16 * 1024, 'a');
}

void UpdateCheckerTest::theTimeLimitHoldsForHeadersToo() {
  QFETCH(QByteArray, head);
  QFETCH(QByteArray, repeated);
  UpdateTestServer server;
  // An empty repeated part means a fixed head on a connection held open. Otherwise the server
  // sends the head and then keeps sending the repeated part.
  if (repeated.isEmpty()) {
    server.SetResponse(QStringLiteral("/"), head, true);
  } else {
    server.SetEndlessResponse(QStringLiteral("/"), head, repeated);
  }
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  FetchLimits limits;
  limits.timeout = 1500ms;
  QElapsedTimer elapsed;
  elapsed.start();

  UpdateChecker(server.Url(), dialogs, opener, limits).Run();

  // The 3000 ms bound is twice the 1500 ms limit. It leaves room for slow machines while catching
  // a limit that only starts once the headers are complete.
  QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
  QCOMPARE(NoticeTexts(dialogs), QStringList{kNetworkFailure});
  QVERIFY(opener.Opened().isEmpty());
}

void UpdateCheckerTest::disallowedAddressIsNotFetched() {
  UpdateTestServer server;
  server.SetResponse(
      QStringLiteral("/"),
      UpdateTestServer::Response(200, "text/html", Titled(QStringLiteral("Tandrel 9.9.9下载"))));
  RecordingDialogs dialogs(/*answer=*/false);
  RecordingUrlOpener opener;
  QUrl byName = server.Url();
  // localhost is a name, so the address is refused before any connection: the server sees no
  // request and the network notice is shown.
  byName.setHost(QStringLiteral("localhost"));  // plain http is accepted for loopback numbers only

  UpdateChecker(byName, dialogs, opener).Run();

  QVERIFY(server.Requests().isEmpty());
  QCOMPARE(NoticeTexts(dialogs), QStringList{kNetworkFailure});
  QVERIFY(opener.Opened().isEmpty());
}

}  // namespace tandrel

QTEST_MAIN(tandrel::UpdateCheckerTest)
#include "UpdateCheckerTest.moc"
