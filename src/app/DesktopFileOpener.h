#pragma once

#include "export/FileOpener.h"

namespace tandrel {

// Opens a file with the desktop's program for its kind. Without the GUI application, on the
// offscreen platform, or when the desktop has no program for the file, nothing is opened and
// nothing is reported.
class DesktopFileOpener final : public FileOpener {
 public:
  void Open(const QString& path) override;
};

}  // namespace tandrel
