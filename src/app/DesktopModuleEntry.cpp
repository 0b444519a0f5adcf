#include <QGuiApplication>

#include <cstring>

#include "app/DesktopFileOpener.h"
#include "app/DesktopModule.h"
#include "app/RunWindow.h"
#include "export/PdfWriterMaker.h"
#include "export/SheetWriters.h"
#include "tandrel/Version.h"

namespace tandrel {

namespace {

class Desktop final : public DesktopModule {
 public:
  int RunWindow(int& argc, char* argv[]) override { return tandrel::RunWindow(argc, argv); }

  std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char* argv[]) override {
    return std::make_unique<QGuiApplication>(argc, argv);
  }

  std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet) override {
    // The PDF's fonts are found and measured through the GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
    return tandrel::MakePdfWriter(worksheet);
  }

  FileOpener& DesktopOpener() override { return m_opener; }

  std::optional<std::string> SavePdfSheets(const std::vector<sections::SectionedSheet>& copies,
                                           sections::AnswerPlacement answerPlacement,
                                           const QString& path) override {
    return sections::SavePdfSheets(copies, answerPlacement, path);
  }

 private:
  DesktopFileOpener m_opener;
};

}  // namespace

}  // namespace tandrel

extern "C" Q_DECL_EXPORT tandrel::DesktopModule* tandrel_desktop_module(int interfaceVersion,
                                                                        const char* release) {
  if (interfaceVersion != tandrel::kDesktopModuleInterface ||
      std::strcmp(release, tandrel::version::kText) != 0) {
    return nullptr;
  }
  static tandrel::Desktop desktop;
  return &desktop;
}
