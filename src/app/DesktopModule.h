#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/FileOpener.h"
#include "export/WorksheetWriter.h"
#include "generation/Generation.h"
#include "generation/Outcome.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// Everything that needs Qt Gui, Widgets, Network or PrintSupport: the window, the PDF writer,
// the GUI application object and the desktop's "open". It lives in a module of its own, which
// the program loads only when a job needs one of them, so the text and workbook jobs start with
// Qt Core alone.
class DesktopModule {
 public:
  // `tandrel` without arguments: the main window. Returns the process's exit status.
  virtual int RunWindow(int& argc, char* argv[]) = 0;
  // The application object of a command line that draws (PDF) or asks the desktop (--open).
  virtual std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char* argv[]) = 0;
  // The PDF writer. Without the GUI application its Save says that no fonts can be read.
  virtual std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet) = 0;
  // Hands a written file to the desktop's program for it.
  virtual FileOpener& DesktopOpener() = 0;
  // Copies of a sheet of sections as one PDF (see export/SheetWriters.h); the reason in Chinese
  // when it could not be written.
  virtual std::optional<std::string> SavePdfSheets(
      const std::vector<sections::SectionedSheet>& copies,
      sections::AnswerPlacement answerPlacement, const QString& path) = 0;
  // Each exercise's page and number as the PDF of `sheet` prints them.
  virtual Result<sections::SheetLabels> PdfSheetLabels(const sections::SectionedSheet& sheet) = 0;

 protected:
  ~DesktopModule() = default;
};

// The module's two exported functions, looked up by name. The program takes the module only
// when the module's build id (tandrel/BuildId.h) is its own: the interface above has no version
// of its own, so a module of any other build may disagree with it in any way.
using DesktopModuleBuildId = const char* (*)();
inline constexpr const char* kDesktopModuleBuildIdName = "tandrel_desktop_module_build_id";
using DesktopModuleEntry = DesktopModule* (*)();
inline constexpr const char* kDesktopModuleEntryName = "tandrel_desktop_module";

}  // namespace tandrel
