#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/ExportRun.h"
#include "support/Files.h"
#include "support/RecordingDialogs.h"
#include "support/WorksheetFixture.h"

namespace tandrel {
namespace {

using test_support::RecordingDialogs;
using test_support::RecordingProgress;

using test_support::Blank;
using test_support::Two;

GeneratedWorksheet FiveSums(int perRow) {
  std::vector<test_support::Exercise> exercises;
  for (int i = 1; i <= 5; ++i) {
    // Tests how the plain text export names, writes and refuses files. FiveSums builds one small
    // worksheet of five sums, and every RunExport test writes it into a temporary folder. The
    // tests check the progress counts, replacement of an older file, and the error dialogs, each
    // with its reason, after which the folder holds no new file.
    exercises.push_back(Two(std::to_string(i), kPlus, "1", std::to_string(i + 1), Blank::Result));
  }
  return test_support::Worksheet(ExportKind::Text, {.perRow = perRow, .description = "二个数运算"},
                                 exercises);
}

// Month, day and hour appear without leading zeros while minutes and seconds keep two digits, so
// the digit run has no fixed length. The extension follows the export kind in capitals.
TEST(DefaultOutputPath, NamesTheFileAfterDateAndTimeDigits) {
  struct Case {
    ExportKind kind;
    QDateTime now;
    const char* name;
  };
  const Case cases[] = {
      {ExportKind::Text, QDateTime(QDate(2011, 10, 6), QTime(9, 5, 3)), "题目列表201110690503.TXT"},
      {ExportKind::Text, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
       "题目列表20241231235959.TXT"},
      {ExportKind::Workbook, QDateTime(QDate(2011, 1, 2), QTime(0, 0, 0)),
       "题目列表20111200000.XLSX"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultOutputPath(c.kind, c.now, QStringLiteral("/tmp/work")).toStdString(),
              std::string("/tmp/work/") + c.name);
  }
}

TEST(RunExport, ReportsEveryExerciseOnceInOrder) {
  const GeneratedWorksheet sheet = FiveSums(2);
  QTemporaryDir folder;
  RecordingDialogs dialogs;
  RecordingProgress progress;
  ASSERT_TRUE(RunExport(sheet, folder.filePath("a.TXT"), dialogs, progress));
  // Progress gives one count per exercise, from 1 to 5, with no repeats.
  EXPECT_EQ(progress.counts, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(RunExport, ReplacesAnOlderFileOfTheSameName) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("题目列表201110690503.TXT"));
  {
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // The old file is far longer than the new output, so a leftover tail would change the lines
    // read back.
    older.write(QByteArray(100000, 'x'));
  }
  RecordingDialogs dialogs;
  NullProgress progress;
  ASSERT_TRUE(RunExport(FiveSums(4), path, dialogs, progress));
  const std::vector<std::string> lines = test_support::GbkLines(test_support::ReadBytes(path));
  // At four per row the five sums fill two rows, four cells and then one.
  ASSERT_EQ(lines.size(), 9u);  // header, empty, description, two rows, two empty, footer, ""
  EXPECT_EQ(lines[4], "5. 5＋1=(       )");
  // Only the final file may remain, so no temporary file is left beside it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// A file that cannot be written is reported with its path and the reason in Chinese, and no
// half-written worksheet or temporary file is left in the folder.
TEST(RunExport, ReportsAFileThatCannotBeWritten) {
  QTemporaryDir folder;
  QFile plainFile(folder.filePath("plain"));
  ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
  plainFile.close();
  ASSERT_TRUE(QDir(folder.path()).mkdir("taken.TXT"));
  // The message shows paths with the platform's separators, so expected reasons are built the same
  // way.
  const auto native = [&](const char* name) {
    return QDir::toNativeSeparators(folder.filePath(name)).toStdString();
  };

  struct Case {
    const char* name;
    QString path;
    std::string reason;
  };
  const Case cases[] = {
      {"folder missing", folder.filePath("missing/a.TXT"), "文件夹不存在：" + native("missing")},
      {"folder is a file", folder.filePath("plain/a.TXT"),
       "路径中有一段不是文件夹，而是文件：" + native("plain")},
      {"name taken by a folder", folder.filePath("taken.TXT"), "这个位置已经有一个同名的文件夹。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDialogs dialogs;
    NullProgress progress;
    EXPECT_FALSE(RunExport(FiveSums(4), c.path, dialogs, progress));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(dialogs.shown[0].title, "错误");
    EXPECT_EQ(
        dialogs.shown[0].text,
        "题目文件无法保存：\n" + QDir::toNativeSeparators(c.path).toStdString() + "\n" + c.reason);
    // Each failing case must leave the folder holding only the two entries made for the setup.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"plain", "taken.TXT"}));
  }
}

// A text that has no GBK form would come out as question marks: refused, nothing written.
TEST(RunExport, RefusesTextThatGbkCannotHold) {
  GeneratedWorksheet sheet = FiveSums(4);
  sheet.descriptionText = "二个数运算 \xF0\x9F\x98\x80";  // an emoji
  QTemporaryDir folder;
  RecordingDialogs dialogs;
  NullProgress progress;
  EXPECT_FALSE(RunExport(sheet, folder.filePath("a.TXT"), dialogs, progress));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text.find("GBK"), std::string::npos);
  // The refusal happens before anything reaches the disk, so not even an empty file remains.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
}  // namespace tandrel
