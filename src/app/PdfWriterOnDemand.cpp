#include <QCoreApplication>

#include "app/DesktopModuleLoader.h"
#include "export/PdfWriterMaker.h"

namespace tandrel {

// The program's PDF writer lives in the desktop module, loaded with the first PDF.
std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet) {
  DesktopModule* desktop = LoadDesktopModule(QCoreApplication::applicationDirPath());
  return desktop != nullptr ? desktop->MakePdfWriter(worksheet) : nullptr;
}

}  // namespace tandrel
