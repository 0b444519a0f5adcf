#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tandrel/BuildId.h"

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

// A copy of the program alone in `folder`, with `module` (a file's path, or bytes when it is not
// a path) as its desktop module, or without one when `module` is empty.
QString ProgramBeside(const QTemporaryDir& folder, const QByteArray& module) {
  const QString program = folder.filePath(QStringLiteral("tandrel"));
  EXPECT_TRUE(QFile::copy(QStringLiteral(TANDREL_BINARY), program));
  const QString moduleFile = folder.filePath(QStringLiteral("tandrel-desktop.so"));
  if (QFileInfo::exists(QString::fromUtf8(module))) {
    EXPECT_TRUE(QFile::copy(QString::fromUtf8(module), moduleFile));
  } else if (!module.isEmpty()) {
    QFile file(moduleFile);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(module) == module.size());
  }
  return program;
}

struct ProgramRun {
  int exitCode = -1;
  QString err;
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return {};
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// A PDF needs the desktop module; one that is missing, broken or of another build is refused
// with what is wrong with it, and the text job, which never loads it, is still written.
TEST(CommandLineLoad, AModuleThatCannotServeIsRefusedWithItsReason) {
#if !defined(__linux__)
  GTEST_SKIP() << "the module is a shared object beside the program";
#endif
  struct Case {
    const char* name;
    QByteArray module;
    QStringList reason;
  };
  const Case cases[] = {
      {"missing", {}, {"找不到窗口和 PDF 组件"}},
      {"not a library", "not a shared object", {"无法加载窗口和 PDF 组件"}},
      {"another build",
       OTHER_BUILD_MODULE,
       {"不是同一次构建", "another-build", QString::fromLatin1(build::kId)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString program = ProgramBeside(folder, c.module);
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    const ProgramRun refused = RunProgram(program, {"generate", "--output", pdf});
    EXPECT_EQ(refused.exitCode, 1);
    for (const QString& part : c.reason) {
      EXPECT_TRUE(refused.err.contains(part))
          << part.toStdString() << " in " << refused.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    const QString text = folder.filePath(QStringLiteral("sheet.txt"));
    EXPECT_EQ(RunProgram(program, {"generate", "--output", text}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(text));
  }
}

}  // namespace
}  // namespace tandrel::cli
