/*
 * Checks that exporting several generated copies of a sheet plan writes one file per copy,
 * numbered by CopyPath, in the plan's text or workbook form. Copies draws the sheets from
 * GenerateCopies with a fixed seed, so each run sees the same copies. ExportSheets is then checked
 * in four ways: each file matches what SaveTextSheet writes for that copy alone, the progress
 * counts are recorded, a plain one-section plan gives the same bytes as RunExport, and a copy that
 * cannot be written stops the export after one error dialog.
 */
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/ExportRun.h"
#include "export/SheetExport.h"
#include "export/SheetWriters.h"
#include "sections/SheetGeneration.h"
#include "support/RecordingDialogs.h"
#include "support/SheetPlans.h"

namespace tandrel::sections {
namespace {

using test_support::RecordingDialogs;
using test_support::RecordingProgress;

// Returns an empty array when the file cannot be opened, so two missing files would compare equal;
// each test first checks that the export succeeded.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sheets depend only on plan and seed. value() is called without a check, so the test expects
// generation to succeed.
std::vector<SectionedSheet> Copies(const SheetPlan& plan, std::uint32_t seed) {
  RecordingDialogs dialogs;
  NullProgress progress;
  return GenerateCopies(plan, nullptr, seed, dialogs, progress).value();
}

// The number goes before the last extension only, padded to the digit count of the copy total:
// copy index 9 of 30 gives "-10", index 0 of 30 gives "-01", index 1 of 100 gives "-002". A single
// copy keeps the path as it is. A dot in a folder name is not an extension, so "dir.v2/name"
// becomes "dir.v2/name-1".
TEST(CopyPath, NumbersEveryCopyBeforeTheExtensionAsWideAsTheLargest) {
  struct Case {
    const char* path;
    int copyIndex;
    int copies;
    const char* expected;
  };
  const Case cases[] = {
      {"卷.txt", 0, 1, "卷.txt"},
      {"卷.txt", 0, 3, "卷-1.txt"},
      {"/tmp/题目列表.TXT", 9, 30, "/tmp/题目列表-10.TXT"},
      {"/tmp/题目列表.TXT", 0, 30, "/tmp/题目列表-01.TXT"},
      {"a.tar.xlsx", 1, 100, "a.tar-002.xlsx"},
      {"dir.v2/name", 0, 2, "dir.v2/name-1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyPath(QString::fromUtf8(c.path), c.copyIndex, c.copies).toStdString(), c.expected);
  }
}

TEST(ExportSheets, WritesATextFilePerCopy) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.copies = 3;
  const std::vector<SectionedSheet> copies = Copies(plan, 11);
  QTemporaryDir folder;
  RecordingDialogs dialogs;
  RecordingProgress progress;
  const auto written = ExportSheets(copies, plan, folder.filePath("卷.txt"), dialogs, progress);
  ASSERT_TRUE(written.has_value());
  ASSERT_EQ(written->size(), 3U);
  // Each exported file must match, byte for byte, a file saved from that copy alone in a separate
  // folder. This ties ExportSheets to SaveTextSheet.
  for (int i = 0; i < 3; ++i) {
    const QString path = written->at(static_cast<std::size_t>(i));
    EXPECT_EQ(path, folder.filePath(QStringLiteral("卷-%1.txt").arg(i + 1)));
    QTemporaryDir alone;
    ASSERT_EQ(SaveTextSheet(copies[static_cast<std::size_t>(i)], alone.filePath("a.txt")),
              std::nullopt);
    EXPECT_EQ(Bytes(path), Bytes(alone.filePath("a.txt")));
  }
  EXPECT_TRUE(dialogs.shown.empty());
  // Three copies give the recorded counts 10, 20 and 30, one count per copy.
  EXPECT_EQ(progress.counts, (std::vector<int>{10, 20, 30}));
}

TEST(ExportSheets, WritesAWorkbookPerCopy) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.copies = 2;
  plan.exportKind = ExportKind::Workbook;
  QTemporaryDir folder;
  RecordingDialogs dialogs;
  NullProgress progress;
  const auto written =
      ExportSheets(Copies(plan, 3), plan, folder.filePath("卷.xlsx"), dialogs, progress);
  ASSERT_TRUE(written.has_value());
  ASSERT_EQ(written->size(), 2U);
  // A workbook is a zip archive, so each file must start with the zip signature "PK".
  for (const QString& path : *written)
    EXPECT_TRUE(Bytes(path).startsWith("PK")) << path.toStdString();
}

// A plain plan keeps the given path with no copy number. Its file must equal what RunExport writes
// for the single worksheet, and it must not contain the GBK-encoded sheet-number label.
TEST(ExportSheets, APlainPlanIsTodaysWorksheet) {
  SheetPlan plan;
  plan.sections.resize(1);
  plan.sections[0].choices.countText = "23";
  plan.exportKind = ExportKind::Text;
  ASSERT_TRUE(IsPlainSheet(plan));
  const std::vector<SectionedSheet> copies = Copies(plan, 5);
  QTemporaryDir folder;
  RecordingDialogs dialogs;
  NullProgress progress;
  const auto written = ExportSheets(copies, plan, folder.filePath("a.txt"), dialogs, progress);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, std::vector<QString>{folder.filePath("a.txt")});
  ASSERT_TRUE(
      RunExport(copies[0].sections[0].worksheet, folder.filePath("b.txt"), dialogs, progress));
  EXPECT_EQ(Bytes(folder.filePath("a.txt")), Bytes(folder.filePath("b.txt")));
  QStringEncoder toGbk("GBK");
  const QByteArray sheetNumberLabel = toGbk.encode(QStringLiteral("卷号"));
  EXPECT_FALSE(Bytes(folder.filePath("a.txt")).contains(sheetNumberLabel));
}

TEST(ExportSheets, AFileThatCannotBeWrittenIsReportedAndEndsTheExport) {
  SheetPlan plan = test_support::TwoSectionPlan();
  plan.copies = 3;
  QTemporaryDir folder;
  // The second copy's name is taken by a folder.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("卷-2.txt")));
  RecordingDialogs dialogs;
  NullProgress progress;
  EXPECT_FALSE(ExportSheets(Copies(plan, 1), plan, folder.filePath("卷.txt"), dialogs, progress)
                   .has_value());
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].title, "错误");
  EXPECT_NE(dialogs.shown[0].text.find("卷-2.txt"), std::string::npos);
  // The first copy stays on disk and the third is never tried, so the export stops at the first
  // failure instead of skipping it.
  EXPECT_TRUE(QFile::exists(folder.filePath("卷-1.txt")));
  EXPECT_FALSE(QFile::exists(folder.filePath("卷-3.txt")));
}

}  // namespace
}  // namespace tandrel::sections
