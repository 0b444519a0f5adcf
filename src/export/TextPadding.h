#pragma once

#include <QString>

// Character-counted padding for the text worksheet. Every full-width sign and Chinese
// character counts as one character here, whatever it prints as.
namespace tandrel::text {

// `text` with blanks on the left up to `width` characters. A longer text is kept whole: a
// cut would lose digits or a sign.
inline QString RightAligned(const QString& text, int width) {
  return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// `text` with blanks on the right up to `width` characters; a longer text is kept whole.
inline QString LeftAligned(const QString& text, int width) {
  return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

inline QString WithoutLeadingBlanks(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text[start] == u' ') ++start;
  return text.mid(start);
}

inline QString WithoutTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end);
}

}  // namespace tandrel::text
