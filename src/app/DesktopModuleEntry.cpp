/*
 * Implements the desktop module interface by forwarding each call to the program's GUI-side code.
 * It exports two C functions that the loader resolves by name: one returns this build's id, the
 * other the single module instance. A command line that opens files or draws PDFs calls
 * MakeGuiApplication first. Without that GUI application, the desktop opener does nothing and the
 * PDF writer cannot read fonts.
 */
#include <QGuiApplication>

#include <optional>

#include "app/DesktopFileOpener.h"
#include "app/DesktopModule.h"
#include "app/RunWindow.h"
#include "export/PdfWorksheetWriter.h"
#include "export/SheetWriters.h"
#include "files/RuntimeFolder.h"
#include "tandrel/BuildId.h"

namespace tandrel {

namespace {

class Desktop final : public DesktopModule {
 public:
  int RunWindow(int& argc, char* argv[]) override { return tandrel::RunWindow(argc, argv); }

  std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char* argv[]) override {
    // The runtime folder is set up before the GUI application object is constructed. A second call
    // replaces the folder held from the first.
    m_runtime.emplace();
    return std::make_unique<QGuiApplication>(argc, argv);
  }

  std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet) override {
    return std::make_unique<PdfWorksheetWriter>(worksheet);
  }

  FileOpener& DesktopOpener() override { return m_opener; }

  std::optional<std::string> SavePdfSheets(const std::vector<sections::SectionedSheet>& copies,
                                           sections::AnswerPlacement answerPlacement,
                                           const QString& path) override {
    return sections::SavePdfSheets(copies, answerPlacement, path);
  }

  Result<sections::SheetLabels> PdfSheetLabels(const sections::SectionedSheet& sheet) override {
    return sections::PdfSheetLabels(sheet);
  }

 private:
  DesktopFileOpener m_opener;
  // Outlives the application object, which the program ends before the module goes.
  std::optional<PrivateRuntimeFolder> m_runtime;
};

}  // namespace

}  // namespace tandrel

// extern "C" keeps both names unmangled, so the loader's lookups by kDesktopModuleBuildIdName and
// kDesktopModuleEntryName find them.
extern "C" Q_DECL_EXPORT const char* tandrel_desktop_module_build_id() {
  return tandrel::build::kId;
}

extern "C" Q_DECL_EXPORT tandrel::DesktopModule* tandrel_desktop_module() {
  // Every call returns the same function-local instance. DesktopModule's protected destructor
  // keeps callers from deleting it through the interface.
  static tandrel::Desktop desktop;
  return &desktop;
}
