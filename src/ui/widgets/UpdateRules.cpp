/*
 * Holds the text rules behind the update check, with no network or UI. It builds this program's
 * version text from the build's numbers, cuts the title out of the page and takes the name and
 * version that stand before "下载". It then compares the two as plain strings.
 */
#include "ui/widgets/UpdateRules.h"

#include "tandrel/Version.h"

namespace tandrel {

namespace {

// Only blanks are trimmed; line breaks and tabs count as part of the title.
QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && text.at(first) == u' ') ++first;
  while (end > first && text.at(end - 1) == u' ') --end;
  // For an all-blank text, first reaches end and the result is empty.
  return text.mid(first, end - first);
}

}  // namespace

QString CurrentVersionText() {
  return QStringLiteral("Tandrel %1.%2.%3")
      .arg(version::kMajor)
      .arg(version::kMinor)
      .arg(version::kPatch);
}

std::optional<QString> PageTitle(const QString& pageText) {
  static const QString open = QStringLiteral("<title>");
  static const QString close = QStringLiteral("</title>");
  const qsizetype openAt = pageText.indexOf(open);
  const qsizetype closeAt = pageText.indexOf(close);
  // openAt >= closeAt also rejects a page whose first closing tag comes before its first opening
  // one, as in "</title><title>x</title>".
  if (openAt < 0 || closeAt < 0 || openAt >= closeAt) return std::nullopt;
  const qsizetype textAt = openAt + open.size();
  return TrimBlanks(pageText.mid(textAt, closeAt - textAt));
}

std::optional<QString> PageVersionText(const QString& title) {
  const qsizetype downloadAt = title.indexOf(QStringLiteral("下载"));
  // A value of -1 means "下载" is absent, and 0 means nothing stands before it, so no version can be
  // read.
  if (downloadAt <= 0) return std::nullopt;
  const QString nameAndVersion = TrimBlanks(title.left(downloadAt));
  const qsizetype barAt = nameAndVersion.indexOf(u'|');
  // E.g. "Home|Tandrel 1.2.0 下载" trims to "Home|Tandrel 1.2.0" and then gives "Tandrel 1.2.0".
  return barAt < 0 ? nameAndVersion : nameAndVersion.mid(barAt + 1);
}

UpdateVerdict DecideUpdate(const QString& pageText, const QString& currentVersionText) {
  const std::optional<QString> title = PageTitle(pageText);
  if (!title) return UpdateVerdict::NoTitle;
  const std::optional<QString> pageVersion = PageVersionText(*title);
  // A title without a version counts as nothing newer. Otherwise "Tandrel 1.0.0" against "Tandrel
  // 1.0.1" gives NewerVersion, and equal texts give NoNewerVersion.
  if (!pageVersion) return UpdateVerdict::NoNewerVersion;
  // QString's ordering is by UTF-16 code unit, without locale or case folding.
  return currentVersionText < *pageVersion ? UpdateVerdict::NewerVersion
                                           : UpdateVerdict::NoNewerVersion;
}

}  // namespace tandrel
