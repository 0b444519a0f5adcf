#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace tandrel {

// Text worksheets are written in GBK, which the schools' older programs read. Every text that
// goes into one passes here: a character GBK cannot write is found when the text is read
// (a heading), not when the file is written.

// The text in GBK; nothing when a character has no GBK form.
std::optional<QByteArray> ToGbk(const QString& text);

// The first character of `text` that GBK cannot write ("😀", "𠮷", "™"), if any.
std::optional<QString> FirstOutsideGbk(const QString& text);
// The same for UTF-8 text, as the readers of templates pass it (sections::UnwritableCharacter).
std::optional<std::string> FirstOutsideGbkUtf8(const std::string& text);

}  // namespace tandrel
