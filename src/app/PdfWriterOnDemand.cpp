#include <QCoreApplication>

#include "app/DesktopModuleLoader.h"
#include "export/PdfWriterMaker.h"
#include "export/SheetWriters.h"

namespace tandrel {

// The program's PDF writer lives in the desktop module, loaded with the first PDF.
std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet) {
  DesktopModule* desktop = LoadDesktopModule(QCoreApplication::applicationDirPath());
  return desktop != nullptr ? desktop->MakePdfWriter(worksheet) : nullptr;
}

namespace sections {

std::optional<std::string> SavePdfSheets(const std::vector<SectionedSheet>& copies,
                                         AnswerPlacement answerPlacement, const QString& path) {
  DesktopModule* desktop = LoadDesktopModule(QCoreApplication::applicationDirPath());
  if (desktop == nullptr) return DesktopModuleFailure().toStdString();
  return desktop->SavePdfSheets(copies, answerPlacement, path);
}

}  // namespace sections

}  // namespace tandrel
