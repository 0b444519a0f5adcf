#pragma once

#include <QString>

namespace tandrel {

// Hands a written file to the desktop's program for it.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  virtual void Open(const QString& path) = 0;
};

// Hands the written file on to another opener and keeps its path, for a window to show.
class PathKeepingOpener final : public FileOpener {
 public:
  explicit PathKeepingOpener(FileOpener& next) : m_next(next) {}
  void Open(const QString& path) override {
    written = path;
    m_next.Open(path);
  }
  QString written;

 private:
  FileOpener& m_next;
};

}  // namespace tandrel
