#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tandrel::cli {
namespace {

// The shared objects a run of the program loads, as the dynamic loader reports them
// (LD_DEBUG=files: both the libraries it starts with and those it loads later).
QSet<QString> LoadedObjects(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LD_DEBUG", "files");
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TANDREL_BINARY), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  QSet<QString> loaded;
  static const QRegularExpression kFile(QStringLiteral("file=(\\S+)\\s+\\[0\\];"));
  const QString report = QString::fromLocal8Bit(process.readAllStandardError());
  for (const QRegularExpressionMatch& match : kFile.globalMatch(report)) {
    loaded << match.captured(1).section(u'/', -1);
  }
  return loaded;
}

// The text and workbook jobs start with Qt Core and libxlsxwriter; the window's and the PDF's
// libraries come with the desktop module, only when a PDF is made.
TEST(CommandLineLoad, LoadsTheDesktopLibrariesOnlyForThePdf) {
#if !defined(__linux__) || !defined(__GLIBC__)
  GTEST_SKIP() << "the loader's report is glibc's";
#endif
  struct Case {
    const char* format;
    bool desktop;
  };
  const QStringList desktopOnly{"tandrel-desktop.so", "libQt6Gui.so.6", "libQt6Widgets.so.6",
                                "libQt6Network.so.6", "libQt6PrintSupport.so.6"};
  for (const Case& c : {Case{"text", false}, Case{"xlsx", false}, Case{"pdf", true}}) {
    SCOPED_TRACE(c.format);
    QTemporaryDir folder;
    const QSet<QString> loaded =
        LoadedObjects({"generate", "--format", c.format, "--output", folder.filePath("sheet")});
    ASSERT_TRUE(loaded.contains("libQt6Core.so.6"));
    EXPECT_TRUE(loaded.contains("libxlsxwriter.so.4"));
    if (c.desktop) {
      EXPECT_TRUE(loaded.contains("tandrel-desktop.so"));
      EXPECT_TRUE(loaded.contains("libQt6Gui.so.6"));
      continue;
    }
    for (const QString& name : desktopOnly)
      EXPECT_FALSE(loaded.contains(name)) << name.toStdString();
  }
}

}  // namespace
}  // namespace tandrel::cli
