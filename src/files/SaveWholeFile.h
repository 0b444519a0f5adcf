#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace tandrel {

// Every file the program writes (worksheets in every format, sheet templates, saved presets)
// is saved by one rule:
// - `path` is followed through symbolic links to the file they name;
// - a regular file (or none) is replaced as a whole: the new contents go into a temporary file
//   "NAME.tandrel-XXXXXX.part" beside it, which is renamed over the old file only once it is
//   complete, so a failure or a kill leaves the old file as it was; the new file keeps the old
//   one's permissions; leftovers of killed saves of the same file are removed;
// - a character device or a named pipe is written through, never replaced;
// - a folder, or any other kind of file, is refused.
// Each returns the reason in Chinese (UTF-8) when the file was not written.
std::optional<std::string> SaveWholeFile(const QString& path, const QByteArray& contents);

// The same for code that speaks QString: the reason in Chinese when the file was not written.
std::optional<QString> SaveWholeFileReason(const QString& path, const QByteArray& contents);

// For a library that writes a file by its name: `fill` writes the whole file at the path it is
// given and returns its reason in Chinese when it could not.
using FileFiller = std::function<std::optional<std::string>(const QString& path)>;
std::optional<std::string> SaveWholeFile(const QString& path, const FileFiller& fill);

// Why a file at `path` could not be made, in Chinese, for a system call that failed with
// `error`: the usual causes in words of their own, anything else with the system's words.
std::string SaveFailureReason(std::error_code error, const QString& path);

}  // namespace tandrel
