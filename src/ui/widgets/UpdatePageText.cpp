#include "ui/widgets/UpdatePageText.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tandrel {

namespace {

// A <meta charset> or http-equiv declaration sits in the head, well inside this many bytes.
constexpr qsizetype kMetaSearchLength = 4096;

QByteArray CharsetParameter(const QByteArray& text) {
  static const QRegularExpression parameter(
      QStringLiteral(R"(charset\s*=\s*["']?\s*([A-Za-z0-9._:-]+))"),
      QRegularExpression::CaseInsensitiveOption);
  // Both charsets keep ASCII as it is, so the declaration reads the same as Latin-1.
  const QRegularExpressionMatch match = parameter.match(QString::fromLatin1(text));
  return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

bool IsGbFamily(const QByteArray& charset) {
  return charset == "gbk" || charset == "gb2312" || charset == "gb18030" || charset == "cp936" ||
         charset == "x-gbk" || charset == "windows-936" || charset == "euc-cn";
}

}  // namespace

PageCharset DeclaredCharset(const QByteArray& contentType, const QByteArray& body) {
  QByteArray charset = CharsetParameter(contentType);
  if (charset.isEmpty()) charset = CharsetParameter(body.left(kMetaSearchLength));
  return IsGbFamily(charset) ? PageCharset::Gbk : PageCharset::Utf8;
}

QString PageText(const QByteArray& contentType, const QByteArray& body) {
  QString text;
  if (DeclaredCharset(contentType, body) == PageCharset::Gbk) {
    QStringDecoder gbk("GBK");
    text = gbk.decode(body);
  } else {
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(body);
  }
  return text.left(kPageTextLength);
}

}  // namespace tandrel
