/*
 * Checks the update rules directly, without network or dialogs. The rules are DecideUpdate's
 * verdict on a page against a given current version, PageVersionText's extraction from a title,
 * PageText's decoding and character cut, and the two address checks. Each data slot's rows pair
 * inputs with the exact expected result, so the rows also serve as worked examples of the rules.
 * Versions are compared as plain text, with no numeric parsing and no case folding, which several
 * rows pin down.
 */
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "ui/widgets/UpdateAddress.h"
#include "ui/widgets/UpdatePageText.h"
#include "ui/widgets/UpdateRules.h"

namespace tandrel {

namespace {

// Produces GBK bytes, so the decoding rows can check that a declared GBK or gb2312 charset is
// applied.
QByteArray Gbk(const QString& text) {
  QStringEncoder gbk("GBK");
  return gbk.encode(text);
}

}  // namespace

class UpdateRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void decideUpdate_data();
  void decideUpdate();
  void pageVersionText_data();
  void pageVersionText();
  void pageTextDecodesByDeclaredCharset_data();
  void pageTextDecodesByDeclaredCharset();
  void pageTextKeepsFirst1024Characters();
  void allowedAddresses_data();
  void allowedAddresses();
};

// Rows are judged against the current version "Tandrel 1.5.1". A page is newer when its version
// text sorts after that string.
void UpdateRulesTest::decideUpdate_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<UpdateVerdict>("verdict");
  const auto newer = UpdateVerdict::NewerVersion;
  const auto noNewer = UpdateVerdict::NoNewerVersion;
  const auto noTitle = UpdateVerdict::NoTitle;

  QTest::newRow("newer version after the bar")
      << "<html><head><title>数学园地|Tandrel 1.6.0下载</title></head>" << newer;
  QTest::newRow("same version") << "<title>数学园地|Tandrel 1.5.1下载</title>" << noNewer;
  // " Tandrel 1.6.0" starts with a blank, which sorts before "T", so it is not newer.
  QTest::newRow("blank after the bar sorts first")
      << "<title>数学园地| Tandrel 1.6.0下载</title>" << noNewer;
  QTest::newRow("no bar, blanks and words around")
      << "<title>  Tandrel 1.6.0 下载 - 官方网站  </title>" << newer;
  // Comparing "1.10.0" with "1.5.1" stops at "1" against "5", so 1.10 counts as older.
  QTest::newRow("1.10 sorts before 1.5 as text") << "<title>Tandrel 1.10.0下载</title>" << noNewer;
  QTest::newRow("longer text with the same beginning")
      << "<title>Tandrel 1.5.1.1下载</title>" << newer;
  QTest::newRow("shorter text with the same beginning")
      << "<title>Tandrel 1.5下载</title>" << noNewer;
  // "t" has a higher code than "T", so even 0.1 in lower case counts as newer.
  QTest::newRow("lower case sorts after upper case, no folding")
      << "<title>tandrel 0.1下载</title>" << newer;
  QTest::newRow("the first title counts")
      << "<title>Tandrel 1.5.1下载</title><title>Tandrel 1.6.0下载</title>" << noNewer;
  QTest::newRow("download word first") << "<title>下载 Tandrel 9.9.9</title>" << noNewer;
  QTest::newRow("no download word") << "<title>Tandrel 9.9.9</title>" << noNewer;
  // An empty title is still a title, so the verdict is no newer version, not NoTitle.
  QTest::newRow("empty title") << "<title></title>" << noNewer;
  QTest::newRow("no title") << "<html><body>Tandrel 9.9.9下载</body></html>" << noTitle;
  QTest::newRow("tags in the wrong order") << "</title>Tandrel 9.9.9下载<title>" << noTitle;
  // A closing tag before the first opening one counts as no title, even though a proper pair
  // follows.
  QTest::newRow("closing tag before the first opening one")
      << "</title><title>Tandrel 9.9.9下载</title>" << noTitle;
  // Tag matching is case-sensitive, so upper-case tags are not found.
  QTest::newRow("tags in upper case") << "<TITLE>Tandrel 9.9.9下载</TITLE>" << noTitle;
  QTest::newRow("no closing tag") << "<title>Tandrel 9.9.9下载" << noTitle;
  QTest::newRow("empty page") << "" << noTitle;
}

void UpdateRulesTest::decideUpdate() {
  QFETCH(QString, page);
  QFETCH(UpdateVerdict, verdict);
  // The current version is passed in, so the rows do not depend on the version being built.
  QCOMPARE(DecideUpdate(page, QStringLiteral("Tandrel 1.5.1")), verdict);
}

void UpdateRulesTest::pageVersionText_data() {
  QTest::addColumn<QString>("title");
  // A null expected string means no value at all, which an empty string could not express.
  QTest::addColumn<QString>("expected");  // null: no version text
  QTest::newRow("after the bar") << "数学园地|Tandrel 1.6.0下载"
                                 << "Tandrel 1.6.0";
  // After the bar, the leading blank survives while the blank before the download word is dropped.
  // Without a bar, the next row shows both sides trimmed.
  QTest::newRow("blank after the bar kept") << "数学园地| Tandrel 1.6.0 下载"
                                            << " Tandrel 1.6.0";
  // Only the first bar splits, so later bars stay in the version text.
  QTest::newRow("only the first bar splits") << "a|b|Tandrel 2下载"
                                             << "b|Tandrel 2";
  QTest::newRow("blanks trimmed before the word") << "  Tandrel 1.6.0  下载中心"
                                                  << "Tandrel 1.6.0";
  QTest::newRow("tabs are not blanks") << "\tTandrel 1.6.0下载"
                                       << "\tTandrel 1.6.0";
  QTest::newRow("download word first") << "下载Tandrel" << QString();
  QTest::newRow("no download word") << "Tandrel 1.6.0" << QString();
}

void UpdateRulesTest::pageVersionText() {
  QFETCH(QString, title);
  QFETCH(QString, expected);
  const std::optional<QString> versionText = PageVersionText(title);
  QCOMPARE(versionText.has_value(), !expected.isNull());
  if (versionText) QCOMPARE(*versionText, expected);
}

// Each row pairs a Content-Type header with body bytes. The decoded text must equal the original
// page.
void UpdateRulesTest::pageTextDecodesByDeclaredCharset_data() {
  QTest::addColumn<QByteArray>("contentType");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("expected");
  const QString page = QStringLiteral("<title>数学园地|Tandrel 1.6.0下载</title>");
  const QString gbkMeta = QStringLiteral("<meta charset=\"gbk\">") + page;
  const QString equivMeta =
      QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">") +
      page;

  QTest::newRow("utf-8 in the header")
      << QByteArray("text/html; charset=utf-8") << page.toUtf8() << page;
  QTest::newRow("GBK in the header") << QByteArray("text/html; charset=GBK") << Gbk(page) << page;
  QTest::newRow("quoted gb2312 in the header")
      << QByteArray("text/html;charset=\"gb2312\"") << Gbk(page) << page;
  // With no charset in the header, a meta charset or an http-equiv meta in the body selects the
  // decoder.
  QTest::newRow("gbk meta charset") << QByteArray("text/html") << Gbk(gbkMeta) << gbkMeta;
  QTest::newRow("gb2312 in http-equiv meta") << QByteArray() << Gbk(equivMeta) << equivMeta;
  QTest::newRow("nothing declared reads as utf-8") << QByteArray() << page.toUtf8() << page;
  // The header says UTF-8 and the bytes are UTF-8 despite the gbk meta. Decoding them as GBK would
  // garble the non-ASCII text, so the header must win.
  QTest::newRow("header wins over meta")
      << QByteArray("text/html; charset=UTF-8") << gbkMeta.toUtf8() << gbkMeta;
}

void UpdateRulesTest::pageTextDecodesByDeclaredCharset() {
  QFETCH(QByteArray, contentType);
  QFETCH(QByteArray, body);
  QFETCH(QString, expected);
  QCOMPARE(PageText(contentType, body), expected);
}

void UpdateRulesTest::pageTextKeepsFirst1024Characters() {
  // Two bytes per character in GBK, three in UTF-8: the cut must count characters.
  const QString longPage = QString(1500, QChar(u'数'));
  // 1024 characters are 2048 bytes in GBK and 3072 in UTF-8, yet both cuts must give the same 1024
  // characters.
  QCOMPARE(PageText("text/html; charset=gbk", Gbk(longPage)), longPage.left(1024));
  QCOMPARE(PageText("text/html; charset=utf-8", longPage.toUtf8()), longPage.left(1024));
}

// A page may use https or plain http to a numeric loopback address. A redirect may go to https
// only.
void UpdateRulesTest::allowedAddresses_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("pageAllowed");
  QTest::addColumn<bool>("redirectAllowed");
  QTest::newRow("https") << "https://tandrel.example.org/download.html" << true << true;
  QTest::newRow("http on loopback") << "http://127.0.0.1:8080/" << true << false;
  QTest::newRow("http on another loopback") << "http://127.0.0.2/" << true << false;
  QTest::newRow("http on IPv6 loopback") << "http://[::1]:8080/" << true << false;
  QTest::newRow("http elsewhere") << "http://tandrel.example.org/" << false << false;
  QTest::newRow("http to a name") << "http://localhost/" << false << false;
  QTest::newRow("http to a private address") << "http://10.0.0.1/" << false << false;
  // The host begins with a loopback number but is a name, so it is refused.
  QTest::newRow("loopback look-alike name") << "http://127.0.0.1.example.org/" << false << false;
  QTest::newRow("ftp") << "ftp://127.0.0.1/" << false << false;
  QTest::newRow("local file") << "file:///tmp/page.html" << false << false;
  // https without a host is refused by both checks.
  QTest::newRow("https without host") << "https:///page.html" << false << false;
}

void UpdateRulesTest::allowedAddresses() {
  QFETCH(QString, address);
  QFETCH(bool, pageAllowed);
  QFETCH(bool, redirectAllowed);
  QCOMPARE(IsAllowedPageAddress(QUrl(address)), pageAllowed);
  QCOMPARE(IsAllowedRedirectTarget(QUrl(address)), redirectAllowed);
}

}  // namespace tandrel

QTEST_GUILESS_MAIN(tandrel::UpdateRulesTest)
#include "UpdateRulesTest.moc"
