#pragma once

#include <QByteArray>
#include <QString>

namespace tandrel {

// The update check looks at no more than this many characters of the page.
inline constexpr qsizetype kPageTextLength = 1024;

enum class PageCharset { Utf8, Gbk };

// The charset the page declares: the charset parameter of its Content-Type header, else a
// <meta> charset near the top of the page. The GB family decodes as GBK, everything else
// (and no declaration at all) as UTF-8.
PageCharset DeclaredCharset(const QByteArray& contentType, const QByteArray& body);

// The first kPageTextLength characters of the page, decoded by its declared charset.
QString PageText(const QByteArray& contentType, const QByteArray& body);

}  // namespace tandrel
