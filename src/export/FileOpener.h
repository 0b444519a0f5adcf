#pragma once

#include <QString>

namespace tandrel {

// Hands a written file to the desktop's program for it.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  virtual void Open(const QString& path) = 0;
};

}  // namespace tandrel
