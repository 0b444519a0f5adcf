#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>
#include <system_error>

namespace tandrel {

// What reading a file gave: its bytes, or the reason in Chinese why it was not read.
struct FileRead {
  QByteArray bytes;
  std::error_code code;  // no_such_file_or_directory when there is no file at all
  QString error;         // empty when the file was read
};

// Reads a file the program is given (a sheet template, the saved presets, a catalogue): only a
// regular file of at most `limit` bytes, so that a pipe or a device cannot hold the program
// and an oversized file cannot fill its memory. The reason names `limit` when the file is too
// long. A file among the program's own resources (":/…") is read as it is.
FileRead ReadBoundedFile(const QString& path, qint64 limit);

// The bytes read, as the Qt-free readers of the catalogue and of templates take them.
inline std::string_view TextView(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// "256 KB", "4 MB": a size bound as a message says it.
QString SizeText(qint64 bytes);

}  // namespace tandrel
