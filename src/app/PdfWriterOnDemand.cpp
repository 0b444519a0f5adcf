/*
 * Hands PDF work to the desktop module, which each of the three functions loads from the program's
 * folder. A failed load gives back its reason as the function's own failure; otherwise the call
 * goes on to the module's method of the same name with the same arguments.
 */
#include <QCoreApplication>

#include "app/DesktopModuleLoader.h"
#include "export/PdfWriterMaker.h"
#include "export/SheetWriters.h"

namespace tandrel {

// The program's PDF writer lives in the desktop module, loaded with the first PDF.
Result<std::unique_ptr<WorksheetWriter>> MakePdfWriter(const GeneratedWorksheet& worksheet) {
  const Result<DesktopModule*> desktop = LoadDesktopModule(QCoreApplication::applicationDirPath());
  if (!desktop) return Failure{desktop.reason()};
  return (*desktop)->MakePdfWriter(worksheet);
}

namespace sections {

std::optional<std::string> SavePdfSheets(const std::vector<SectionedSheet>& copies,
                                         AnswerPlacement answerPlacement, const QString& path) {
  const Result<DesktopModule*> desktop = LoadDesktopModule(QCoreApplication::applicationDirPath());
  // Here the optional carries the load's reason; past the load, the module's own result is
  // returned as it is.
  if (!desktop) return desktop.reason();
  return (*desktop)->SavePdfSheets(copies, answerPlacement, path);
}

Result<SheetLabels> PdfSheetLabels(const SectionedSheet& sheet) {
  const Result<DesktopModule*> desktop = LoadDesktopModule(QCoreApplication::applicationDirPath());
  if (!desktop) return Failure{desktop.reason()};
  return (*desktop)->PdfSheetLabels(sheet);
}

}  // namespace sections

}  // namespace tandrel
