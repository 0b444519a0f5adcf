#pragma once

#include <QString>

#include <optional>

namespace tandrel {

// The program's name, a blank and its version as major.minor.revision ("Tandrel 1.0.0"):
// the text the download page's title is compared with.
QString CurrentVersionText();

// The text between the first "<title>" and the first "</title>" (exact case), blanks trimmed;
// nothing when a tag is missing or the closing tag comes first.
std::optional<QString> PageTitle(const QString& pageText);

// The name and version that the title gives before "下载", blanks trimmed, and then only the
// part after the first "|" if there is one (that part keeps its blanks). Nothing when the
// title has no "下载" or begins with it.
std::optional<QString> PageVersionText(const QString& title);

enum class UpdateVerdict {
  NoTitle,         // nothing usable on the page: the check says nothing
  NoNewerVersion,  // the user is told that no newer version was found
  NewerVersion,    // the download page is opened
};

// Compares as text, by UTF-16 code unit: 1.10 sorts before 1.5, and another program name
// in the title compares by its letters.
UpdateVerdict DecideUpdate(const QString& pageText, const QString& currentVersionText);

}  // namespace tandrel
