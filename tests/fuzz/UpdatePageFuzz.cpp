// Any answer of a download page: the first line is taken as the Content-Type header, the rest
// as the body. The charset, the page text, the title, the version and the verdict come out
// without a crash or undefined behaviour, and the page text keeps to its length.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ui/widgets/UpdatePageText.h"
#include "ui/widgets/UpdateRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype lineEnd = input.indexOf('\n');
  const QByteArray contentType = lineEnd < 0 ? QByteArray() : input.left(lineEnd);
  const QByteArray body = lineEnd < 0 ? input : input.mid(lineEnd + 1);

  (void)tandrel::DeclaredCharset(contentType, body);
  const QString text = tandrel::PageText(contentType, body);
  if (text.size() > tandrel::kPageTextLength) __builtin_trap();
  if (const std::optional<QString> title = tandrel::PageTitle(text)) {
    if (!text.contains(*title)) __builtin_trap();
    (void)tandrel::PageVersionText(*title);
  }
  (void)tandrel::DecideUpdate(text, tandrel::CurrentVersionText());
  return 0;
}
