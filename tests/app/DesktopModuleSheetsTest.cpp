// The program's road to the PDF of a sheet of sections: the desktop module it loads.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TandrelProcess.h"
#include "app/DesktopModuleLoader.h"
#include "support/Files.h"
#include "support/SectionedSheets.h"

namespace tandrel {
namespace {

TEST(DesktopModuleSheets, TheModuleWritesCopiesOfASheetAsOnePdf) {
  const Result<DesktopModule*> loaded =
      LoadDesktopModule(QFileInfo(QStringLiteral(TANDREL_BINARY)).path());
  ASSERT_TRUE(loaded.ok()) << loaded.reason();
  DesktopModule* desktop = *loaded;
  // These are static because `QCoreApplication` keeps references to `argc` and `argv` for its
  // whole lifetime.
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  const std::unique_ptr<QCoreApplication> application = desktop->MakeGuiApplication(argc, argv);

  std::vector<sections::SectionedSheet> copies{
      test_support::SheetOf(test_support::ThreeSections(), 4),
      test_support::SheetOf(test_support::ThreeSections(), 9)};
  // Only the second copy is renumbered. The first keeps the number `SheetOf` gives it, which the
  // checks expect to be K7M3Q9TX.
  copies[1].sheetNumber = "P4W8N2HC";
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("copies.pdf"));
  // `std::nullopt` means the module reported no error.
  ASSERT_EQ(desktop->SavePdfSheets(copies, sections::AnswerPlacement::AfterAllCopies, path),
            std::nullopt);

  // The first copy's pages, then the second's, each page with its copy's sheet number.
  const QStringList pages = test_support::PdfPages(path);
  ASSERT_GE(pages.size(), 2);
  std::vector<int> copyOfPage;
  for (const QString& page : pages) {
    const QString text = test_support::Squeezed(page);
    // Each page is marked 1 or 2 by the number it shows, or 0 if neither. Being sorted with no
    // zeros means every page carries a number and all of copy 1's pages come before copy 2's.
    copyOfPage.push_back(text.contains("卷号K7M3Q9TX") ? 1 : text.contains("卷号P4W8N2HC") ? 2 : 0);
  }
  EXPECT_EQ(copyOfPage.front(), 1);
  EXPECT_EQ(copyOfPage.back(), 2);
  EXPECT_TRUE(std::is_sorted(copyOfPage.begin(), copyOfPage.end()));
  EXPECT_EQ(std::count(copyOfPage.begin(), copyOfPage.end(), 0), 0);
}

}  // namespace
}  // namespace tandrel
