#pragma once

#include "export/WorksheetWriter.h"

namespace tandrel {

// Opens a file with the desktop's program for its kind. Needs the GUI application; a desktop
// that has no program for the file opens nothing, and nothing is reported.
class DesktopFileOpener final : public FileOpener {
 public:
  void Open(const QString& path) override;
};

}  // namespace tandrel
