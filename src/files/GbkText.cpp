/*
 * Encodes text as GBK and finds the first character it cannot encode, taking a surrogate pair as
 * one character.
 */
#include "files/GbkText.h"

#include <QStringConverter>

namespace tandrel {

std::optional<QByteArray> ToGbk(const QString& text) {
  QStringEncoder toGbk("GBK");
  QByteArray bytes = toGbk.encode(text);
  // If the encoder cannot be set up for GBK, it is invalid, and every text counts as unwritable.
  if (!toGbk.isValid() || toGbk.hasError()) return std::nullopt;
  return bytes;
}

std::optional<QString> FirstOutsideGbk(const QString& text) {
  // The whole text is checked first, and only a failing text is scanned one character at a time.
  if (ToGbk(text)) return std::nullopt;
  for (qsizetype at = 0; at < text.size();) {
    // "😀" takes two UTF-16 units and is tested as one character. A high surrogate at the very end
    // is tested alone.
    const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(at, length);
    if (!ToGbk(character)) return character;
    at += length;
  }
  return std::nullopt;
}

std::optional<std::string> FirstOutsideGbkUtf8(const std::string& text) {
  const std::optional<QString> outside = FirstOutsideGbk(QString::fromStdString(text));
  if (!outside) return std::nullopt;
  return outside->toStdString();
}

}  // namespace tandrel
