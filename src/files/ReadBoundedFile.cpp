/*
 * Reads a whole file under a size bound and turns any failure into a Chinese sentence naming the
 * file. Paths starting with ':' are Qt resources read through QFile. All other paths go to
 * platform::ReadRegularFile, whose error code ReadFailureReason puts into words.
 */
#include "files/ReadBoundedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/PlatformFiles.h"

namespace tandrel {

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * kKilobyte;

// Compares with std::errc conditions, so generic-category codes match; an unlisted code falls back
// on the system's own message.
QString ReadFailureReason(std::error_code error, const QString& path, qint64 limit) {
  using std::errc;
  const QString native = QDir::toNativeSeparators(path);
  if (error == errc::no_such_file_or_directory) return QStringLiteral("文件不存在：") + native;
  if (error == errc::not_a_directory) {
    return QStringLiteral("路径中有一段不是文件夹，而是文件：") + native;
  }
  if (error == errc::permission_denied || error == errc::operation_not_permitted) {
    return QStringLiteral("没有读取这个文件的权限：") + native;
  }
  if (error == errc::is_a_directory) return QStringLiteral("这是一个文件夹，不是文件：") + native;
  if (error == errc::not_supported) {
    return QStringLiteral("这不是普通文件（而是管道、设备或套接字），不能读取：") + native;
  }
  if (error == errc::file_too_large) {
    return QStringLiteral("文件太大（这种文件最多 %1）：%2").arg(SizeText(limit), native);
  }
  if (error == errc::too_many_symbolic_link_levels) {
    return QStringLiteral("符号链接太多，或者链接成环：") + native;
  }
  if (error == errc::filename_too_long) return QStringLiteral("文件名或路径太长：") + native;
  if (error == errc::io_error) return QStringLiteral("读取磁盘时出错：") + native;
  return QStringLiteral("无法读取文件（系统原因：%1）：%2")
      .arg(QString::fromStdString(error.message()), native);
}

// The program's own resources live in memory, whole and of known size.
FileRead ReadResource(const QString& path, qint64 limit) {
  FileRead read;
  QFile file(path);
  // Any failure to open a resource is reported as a missing file.
  if (!file.open(QIODevice::ReadOnly)) {
    read.code = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (file.size() > limit) {
    read.code = std::make_error_code(std::errc::file_too_large);
  } else {
    read.bytes = file.readAll();
  }
  if (read.code) read.error = ReadFailureReason(read.code, path, limit);
  return read;
}

}  // namespace

FileRead ReadBoundedFile(const QString& path, qint64 limit) {
  if (path.startsWith(u':')) return ReadResource(path, limit);
  FileRead read;
  read.code = platform::ReadRegularFile(path, limit, read.bytes);
  if (read.code) read.error = ReadFailureReason(read.code, path, limit);
  return read;
}

QString SizeText(qint64 bytes) {
  // Uses the largest exact unit: 4194304 gives "4 MB" and 262144 gives "256 KB". 1536 is not a
  // whole number of KB, so it stays in bytes, as 0 does.
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
    return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
  }
  if (bytes >= kKilobyte && bytes % kKilobyte == 0) {
    return QStringLiteral("%1 KB").arg(bytes / kKilobyte);
  }
  return QStringLiteral("%1 字节").arg(bytes);
}

}  // namespace tandrel
