#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace tandrel {

// Writes `contents` to `path` through a temporary file that replaces the old one only once it
// is complete, so a failure leaves no half-written file and any older file untouched.
// Returns the reason in Chinese, with the system's own words, when the file was not written.
std::optional<std::string> SaveWholeFile(const QString& path, const QByteArray& contents);

}  // namespace tandrel
