// The journal of numbered sheets: a 卷号 alone finds its answers on the machine that made it,
// after a command-line run and after a window run; a journal that cannot be read costs the
// lookup, never the sheet and never a hang.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TandrelProcess.h"
#include "app/SheetJournal.h"
#include "app/WindowAnswerLookup.h"
#include "app/WindowSheetJobs.h"
#include "stores/CatalogueFiles.h"
#include "support/RecordingDialogs.h"
#include "support/SheetPlans.h"

namespace tandrel {
namespace {

using test_support::RunTandrel;

QString ReadGbk(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringDecoder fromGbk("GBK");
  return fromGbk.decode(file.readAll());
}

// The 卷号 on a text copy's first line.
QString NumberOnSheet(const QString& text) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("卷号：([0-9A-Z]{8})")).match(text);
  return match.captured(1);
}

// The answer key at the end of a text copy, as `tandrel answers` prints it.
QString KeyOnSheet(QString text) {
  text.remove(u'\r');
  const qsizetype at = text.lastIndexOf(QStringLiteral("     答案"));
  if (at < 0) return {};
  return text.mid(at).trimmed();
}

class SheetJournalTest : public ::testing::Test {
 protected:
  QString DataHome() const { return m_folder.filePath(QStringLiteral("data")); }
  QString JournalPath() const { return DataHome() + QStringLiteral("/tandrel/sheet-numbers.json"); }
  QString OutputPath(const QString& name) const { return m_folder.filePath(name); }

  test_support::Finished Run(const QStringList& arguments) const {
    return RunTandrel(arguments, m_folder.path(), {},
                      {QStringLiteral("XDG_DATA_HOME=") + DataHome()});
  }

  // Two numbered text copies with answers made on the command line; their paths.
  QStringList MakeCopies() const {
    const test_support::Finished made =
        Run({"generate", "--preset", "rj-2a-sub-borrow", "--count", "12", "--copies", "2",
             "--format", "text", "--answers", "--output", OutputPath(QStringLiteral("卷.txt"))});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    return made.out.split(u'\n', Qt::SkipEmptyParts);
  }

  // `tandrel answers` with the number alone prints the key the copy carries.
  void ExpectKeyFoundByNumberAlone(const QString& copyPath) const {
    const QString sheet = ReadGbk(copyPath);
    const QString number = NumberOnSheet(sheet);
    ASSERT_FALSE(number.isEmpty()) << copyPath.toStdString();
    // Typed as a teacher may type it: lower case, grouped by a hyphen.
    const QString typed = number.left(4).toLower() + u'-' + number.mid(4);
    const test_support::Finished answers = Run({"answers", typed});
    ASSERT_EQ(answers.exitCode, 0) << answers.err.toStdString();
    EXPECT_EQ(answers.out.trimmed(), KeyOnSheet(sheet));
  }

  QTemporaryDir m_folder;
};

TEST_F(SheetJournalTest, ANumberAloneFindsTheAnswersOfEveryCopyMadeOnTheCommandLine) {
  const QStringList copies = MakeCopies();
  ASSERT_EQ(copies.size(), 2);
  for (const QString& copy : copies) ExpectKeyFoundByNumberAlone(copy);

  // The options' road is still there; a number of no journal and no such options is refused
  // with what to do.
  const test_support::Finished unknown = Run({"answers", "ZZZZZZZZ"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains(QStringLiteral("出题记录"))) << unknown.err.toStdString();
  const QString number = NumberOnSheet(ReadGbk(copies[0]));
  const test_support::Finished byOptions =
      Run({"answers", number, "--preset", "rj-2a-sub-borrow", "--count", "12"});
  EXPECT_EQ(byOptions.exitCode, 0) << byOptions.err.toStdString();
  EXPECT_EQ(byOptions.out.trimmed(), KeyOnSheet(ReadGbk(copies[0])));
}

TEST_F(SheetJournalTest, ANumberAloneFindsTheAnswersOfASheetMadeInTheWindow) {
  const kinds::CatalogueLoad catalogue = kinds::LoadBuiltInCatalogue();
  ASSERT_TRUE(catalogue.error.empty());
  const QString folder = OutputPath(QStringLiteral("window"));
  ASSERT_TRUE(QDir().mkpath(folder));
  WindowSheetJobs jobs(&catalogue.catalogue, folder, JournalPath());
  sections::SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(5));
  plan.exportKind = ExportKind::Text;
  plan.answers = true;
  test_support::RecordingDialogs dialogs;
  test_support::RecordingProgress progress;
  const std::optional<QString> written = jobs.MakeSheet(plan, dialogs, progress);
  ASSERT_TRUE(written.has_value());
  EXPECT_TRUE(dialogs.shown.empty());
  ExpectKeyFoundByNumberAlone(*written);

  // The window's 查答案 finds the same key, and lists the sheet with what it holds.
  WindowAnswerLookup lookup(&catalogue.catalogue, JournalPath());
  const QString sheet = ReadGbk(*written);
  const AnswerLookup::Key key = lookup.AnswerKey(NumberOnSheet(sheet));
  EXPECT_EQ(key.text.trimmed(), KeyOnSheet(sheet)) << key.error.toStdString();
  const AnswerLookup::Recent recent = lookup.RecentSheets(10);
  ASSERT_EQ(recent.sheets.size(), 1U);
  EXPECT_EQ(recent.sheets[0].sheetNumber, NumberOnSheet(sheet));
  EXPECT_TRUE(recent.sheets[0].holds.contains(QStringLiteral("三、9加几（5题）")))
      << recent.sheets[0].holds.toStdString();
  EXPECT_TRUE(recent.sheets[0].made.isValid());
  EXPECT_FALSE(lookup.AnswerKey(QStringLiteral("ZZZZZZZZ")).error.isEmpty());
}

// A journal that cannot be read: its name, how it is made, and what the message says of it.
struct BrokenJournal {
  const char* name;
  bool (*make)(const QString& path);
  const char* says;
};

bool WriteCorrupt(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("{\"sheets\": [ {\"number\": ") > 0;
}

bool WriteHuge(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.resize(SheetJournal::kMaxBytes + 1);
}

bool MakeFolder(const QString& path) { return QDir().mkpath(path); }

bool MakeFifo(const QString& path) { return QProcess::execute("mkfifo", {path}) == 0; }

const BrokenJournal kBrokenJournals[] = {
    {"corrupt", &WriteCorrupt, "已损坏"},
    {"huge", &WriteHuge, "文件太大"},
    {"folder", &MakeFolder, "文件夹"},
    {"fifo", &MakeFifo, "不是普通文件"},
};

TEST_F(SheetJournalTest, ABrokenJournalIsReportedAndTheSheetIsStillWritten) {
  for (const BrokenJournal& broken : kBrokenJournals) {
    SCOPED_TRACE(broken.name);
    QDir(DataHome()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(JournalPath()).absolutePath()));
    ASSERT_TRUE(broken.make(JournalPath()));
    const QFileInfo before(JournalPath());

    const QString output = OutputPath(QStringLiteral("%1.txt").arg(broken.name));
    const test_support::Finished made =
        Run({"generate", "--preset", "rj-2a-sub-borrow", "--count", "8", "--copies", "2",
             "--format", "text", "--output", output});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out.split(u'\n', Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(made.err.contains(QStringLiteral("出题记录"))) << made.err.toStdString();
    EXPECT_TRUE(made.err.contains(QString::fromUtf8(broken.says))) << made.err.toStdString();
    // What the journal held is not thrown away.
    const QFileInfo after(JournalPath());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.isFile(), before.isFile());

    const test_support::Finished answers = Run({"answers", "ZZZZZZZZ"});
    EXPECT_EQ(answers.exitCode, 2);
    EXPECT_TRUE(answers.err.contains(QString::fromUtf8(broken.says))) << answers.err.toStdString();
  }
}

TEST_F(SheetJournalTest, AnUnreadableJournalIsReported) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(JournalPath()).absolutePath()));
  QFile file(JournalPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"sheets\":[]}");
  file.close();
  ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
  if (file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "the user reads any file";
  const SheetJournal journal(JournalPath(), nullptr);
  EXPECT_TRUE(journal.ReadAll().problem.contains(QStringLiteral("权限")));
  EXPECT_TRUE(journal.Remember({}, {}, QDateTime::currentDateTime()).has_value());
}

TEST_F(SheetJournalTest, TheOldestCopiesAreDroppedBeyondTheBound) {
  const kinds::CatalogueLoad catalogue = kinds::LoadBuiltInCatalogue();
  ASSERT_TRUE(catalogue.error.empty());
  // A full journal of numbers made up in order.
  QJsonArray sheets;
  for (int i = 0; i < SheetJournal::kMaxEntries; ++i) {
    sheets.append(QJsonObject{{"number", QStringLiteral("OLD%1").arg(i, 5, 10, QChar(u'0'))},
                              {"seed", i},
                              {"made", "2026-01-01T08:00:00"},
                              {"holds", "口算"},
                              {"plan", QJsonObject{}}});
  }
  ASSERT_TRUE(QDir().mkpath(QFileInfo(JournalPath()).absolutePath()));
  QFile file(JournalPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(QJsonObject{{"sheets", sheets}}).toJson(QJsonDocument::Compact));
  file.close();

  WindowSheetJobs jobs(&catalogue.catalogue, m_folder.path(), JournalPath());
  sections::SheetPlan plan = test_support::TwoSectionPlan();
  plan.copies = 3;
  test_support::RecordingDialogs dialogs;
  test_support::RecordingProgress progress;
  ASSERT_TRUE(jobs.MakeSheet(plan, dialogs, progress).has_value());
  EXPECT_TRUE(dialogs.shown.empty());

  const std::vector<JournalEntry> entries = SheetJournal(JournalPath(), nullptr).ReadAll().entries;
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(SheetJournal::kMaxEntries));
  EXPECT_EQ(entries.front().sheetNumber, QStringLiteral("OLD00003"));
  EXPECT_FALSE(entries.back().sheetNumber.startsWith(QStringLiteral("OLD")));
}

}  // namespace
}  // namespace tandrel
