/*
 * Saves bytes as a whole file through QSaveFile, turning a failed open, short write or commit into
 * a Chinese reason with Qt's error text.
 */
#include "export/SaveWholeFile.h"

#include <QSaveFile>

namespace tandrel {

namespace {

std::string Reason(const char* what, const QSaveFile& file) {
  return std::string(what) + file.errorString().toStdString();
}

}  // namespace

std::optional<std::string> SaveWholeFile(const QString& path, const QByteArray& contents) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Reason("无法创建文件：", file);
  if (file.write(contents) != contents.size()) {
    std::string reason = Reason("写入文件时出错：", file);
    // Cancelled, the write can never replace the target file.
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return Reason("无法完成文件的保存：", file);
  return std::nullopt;
}

}  // namespace tandrel
