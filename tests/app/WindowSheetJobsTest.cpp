// The window's sheets of sections: drawn, written into the output folder, kept as templates.
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/WindowSheetJobs.h"
#include "stores/CatalogueFiles.h"
#include "support/RecordingDialogs.h"
#include "support/SheetPlans.h"

namespace tandrel {
namespace {

using test_support::RecordingDialogs;
using test_support::RecordingProgress;

// Decodes a written text sheet from GBK, the same encoding ReadTextSheet reads. An unopenable file
// gives an empty string, which the contains checks then fail.
QString ReadGbk(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringDecoder fromGbk("GBK");
  return fromGbk.decode(file.readAll());
}

class WindowSheetJobsTest : public ::testing::Test {
 protected:
  // The built-in catalogue is loaded for every test; its error is checked only where a test hands
  // the catalogue to the jobs.
  WindowSheetJobsTest() : catalogue(kinds::LoadBuiltInCatalogue()) {}

  QStringList FilesWritten() const {
    // Names come back sorted, so the copies' numbered suffixes arrive in copy order.
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir folder;
  kinds::CatalogueLoad catalogue;
  RecordingDialogs dialogs;
  RecordingProgress progress;
};

TEST_F(WindowSheetJobsTest, EachCopyOfATextSheetIsAFileOfItsOwn) {
  ASSERT_TRUE(catalogue.error.empty());
  WindowSheetJobs jobs(&catalogue.catalogue, folder.path());
  sections::SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(5));
  plan.copies = 3;

  // MakeSheet returns the path of the first file written, or nothing when the run is refused.
  const std::optional<QString> written = jobs.MakeSheet(plan, dialogs, progress);
  ASSERT_TRUE(written.has_value());
  EXPECT_TRUE(dialogs.shown.empty());
  const QStringList files = FilesWritten();
  ASSERT_EQ(files.size(), 3);
  EXPECT_EQ(QDir(folder.path()).filePath(files[0]), *written);
  for (int i = 0; i < 3; ++i) {
    // Each copy is its own file, whose name ends in its 1-based copy number followed by ".TXT".
    EXPECT_TRUE(files[i].endsWith(QStringLiteral("-%1.TXT").arg(i + 1))) << files[i].toStdString();
  }
  // Every exercise of every copy was counted, and the copies differ.
  ASSERT_FALSE(progress.counts.empty());
  // The last progress count covers every exercise of all copies. The expected 6 and 4 of the
  // two-section plan plus the 5 asked of NinePlusSection make 15 a copy, so three copies give 45.
  EXPECT_EQ(progress.counts.back(), (6 + 4 + 5) * 3);
  const QString first = ReadGbk(QDir(folder.path()).filePath(files[0]));
  const QString second = ReadGbk(QDir(folder.path()).filePath(files[1]));
  for (const char* heading : {"一、20以内加减", "二、100以内加法", "三、9加几"}) {
    EXPECT_TRUE(first.contains(QString::fromUtf8(heading))) << heading;
  }
  EXPECT_NE(first, second);
}

TEST_F(WindowSheetJobsTest, OneCopyKeepsTheNameStartGivesAndARefusalWritesNothing) {
  // There is no catalogue here, yet the two-section plan still makes a sheet, so its sections need
  // no catalogue preset.
  WindowSheetJobs jobs(nullptr, folder.path());
  sections::SheetPlan plan = test_support::TwoSectionPlan();
  plan.exportKind = ExportKind::Workbook;
  const std::optional<QString> written = jobs.MakeSheet(plan, dialogs, progress);
  ASSERT_TRUE(written.has_value());
  EXPECT_TRUE(QFileInfo(*written).fileName().startsWith(QStringLiteral("题目列表")));
  EXPECT_TRUE(written->endsWith(QStringLiteral(".XLSX"))) << written->toStdString();
  // A single copy writes exactly one file.
  EXPECT_EQ(FilesWritten().size(), 1);

  // Without a catalogue no preset is known: the run is refused with a message.
  plan.sections.push_back(test_support::NinePlusSection(5));
  EXPECT_EQ(jobs.MakeSheet(plan, dialogs, progress), std::nullopt);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The refusal names the preset id that could not be found, and the earlier file is still the
  // only one in the folder.
  EXPECT_NE(dialogs.shown[0].text.find("rj-1a-9-plus"), std::string::npos) << dialogs.shown[0].text;
  EXPECT_EQ(FilesWritten().size(), 1);
}

TEST_F(WindowSheetJobsTest, TemplatesComeBackAndBrokenOnesSayWhy) {
  WindowSheetJobs jobs(&catalogue.catalogue, folder.path());
  sections::SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(8));
  plan.copies = 12;
  plan.numbering = sections::Numbering::PerSection;
  plan.exportKind = ExportKind::Pdf;
  plan.answerPlacement = sections::AnswerPlacement::AfterEachCopy;
  const QString path = folder.filePath(QStringLiteral("三组.json"));
  // The template must keep every plan field set above; each is read back and compared below.
  ASSERT_EQ(jobs.WriteTemplate(plan, path), std::nullopt);

  const SheetJobs::ReadResult read = jobs.ReadTemplate(path);
  ASSERT_TRUE(read.plan.has_value()) << read.error;
  ASSERT_EQ(read.plan->sections.size(), 3u);
  EXPECT_EQ(read.plan->sections[1].heading, "二、100以内加法");
  EXPECT_EQ(read.plan->sections[2].presetId, "rj-1a-9-plus");
  EXPECT_EQ(read.plan->sections[2].choices.countText, "8");
  EXPECT_EQ(read.plan->copies, 12);
  EXPECT_EQ(read.plan->numbering, sections::Numbering::PerSection);
  EXPECT_EQ(read.plan->exportKind, ExportKind::Pdf);
  EXPECT_EQ(read.plan->answerPlacement, sections::AnswerPlacement::AfterEachCopy);

  // A missing file and the path with an extra "x", which was never written, must both be refused
  // with a reason.
  for (const QString& broken : {folder.filePath(QStringLiteral("missing.json")), path + "x"}) {
    const SheetJobs::ReadResult refused = jobs.ReadTemplate(broken);
    EXPECT_FALSE(refused.plan.has_value());
    EXPECT_FALSE(refused.error.empty());
  }
  QFile garbage(folder.filePath(QStringLiteral("garbage.json")));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  // Well-formed JSON is still refused when copies is 0 and there are no sections.
  garbage.write("{\"copies\": 0, \"sections\": []}");
  garbage.close();
  const SheetJobs::ReadResult refused = jobs.ReadTemplate(garbage.fileName());
  EXPECT_FALSE(refused.plan.has_value());
  EXPECT_FALSE(refused.error.empty());

  EXPECT_TRUE(
      jobs.WriteTemplate(plan, folder.filePath(QStringLiteral("no/such/folder.json"))).has_value());
}

}  // namespace
}  // namespace tandrel
