// `tandrel answers --from FILE` on a machine that never made the sheet: the worksheet file
// carries its plan, so its answers equal those the journal finds where it was made; a file that
// carries none, or a hostile one, is refused in Chinese without a hang.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TandrelProcess.h"
#include "app/SheetJournal.h"
#include "app/WindowSheetJobs.h"
#include "stores/CatalogueFiles.h"
#include "support/RecordingDialogs.h"
#include "support/SheetPlans.h"

namespace tandrel {
namespace {

using test_support::Finished;
using test_support::RunTandrel;

// Two data homes in one temporary folder: "maker" keeps the journal, while "elsewhere" never makes
// a sheet, so its answers can only come from the file.
class AnswersFromFileTest : public ::testing::Test {
 protected:
  // The machine that made the sheets, with its journal, and another without one.
  Finished OnMaker(const QStringList& arguments) const { return RunIn("maker", arguments); }
  Finished Elsewhere(const QStringList& arguments) const { return RunIn("elsewhere", arguments); }
  QString Path(const QString& name) const { return m_folder.filePath(name); }

  // The numbers the maker's journal holds, oldest first.
  QStringList Remembered() const {
    const SheetJournal journal(Path("maker/tandrel/sheet-numbers.json"), nullptr);
    QStringList numbers;
    for (const JournalEntry& entry : journal.ReadAll().entries) numbers << entry.sheetNumber;
    return numbers;
  }

 private:
  // XDG_DATA_HOME points at the home's folder, so its journal is home/tandrel/sheet-numbers.json.
  Finished RunIn(const char* home, const QStringList& arguments) const {
    return RunTandrel(arguments, m_folder.path(), {},
                      {QStringLiteral("XDG_DATA_HOME=") + Path(QLatin1String(home))});
  }

  QTemporaryDir m_folder;
};

struct Format {
  const char* word;
  const char* extension;
  bool oneFile;  // every copy in one file, which then asks for the number
};

// PDF puts both copies in one file, while xlsx and docx write one file per copy.
const Format kFormats[] = {{"pdf", "pdf", true}, {"xlsx", "xlsx", false}, {"docx", "docx", false}};

TEST_F(AnswersFromFileTest, EveryFormatCarriesThePlanOfItsCopies) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.word);
    const QString output = Path(QStringLiteral("卷.") + QLatin1String(format.extension));
    // The loop adds to the same journal for each format, so this format's numbers are those after
    // the ones already there.
    const QStringList before = Remembered();
    const Finished made = OnMaker({"generate", "--preset", "rj-2a-sub-borrow", "--count", "30",
                                   "--copies", "2", "--format", format.word, "--output", output});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // One output path per line of stdout.
    const QStringList files = made.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList numbers = Remembered().mid(before.size());
    ASSERT_EQ(numbers.size(), 2);
    ASSERT_EQ(files.size(), format.oneFile ? 1 : 2);

    for (qsizetype copy = 0; copy < numbers.size(); ++copy) {
      const QString& number = numbers[copy];
      const Finished byNumber = OnMaker({"answers", number});
      ASSERT_EQ(byNumber.exitCode, 0) << byNumber.err.toStdString();
      const QString file = files[format.oneFile ? 0 : copy];
      // With both copies in one PDF, --from needs the number too; a file holding one copy names it
      // itself.
      const QStringList fromFile = format.oneFile ? QStringList{"answers", number, "--from", file}
                                                  : QStringList{"answers", "--from", file};
      const Finished elsewhere = Elsewhere(fromFile);
      ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
      // The key read from the file must equal the maker's key exactly.
      EXPECT_EQ(elsewhere.out, byNumber.out);
      EXPECT_TRUE(byNumber.out.contains(number));
    }
    if (format.oneFile) {
      // Two copies in one file: which one is asked, and a number of another file is refused.
      const Finished which = Elsewhere({"answers", "--from", files[0]});
      // Without a number the command is refused with exit 2 and lists both numbers to choose from.
      EXPECT_EQ(which.exitCode, 2);
      EXPECT_TRUE(which.err.contains(numbers[0]) && which.err.contains(numbers[1]))
          << which.err.toStdString();
      // A number that is not in the file is refused as well.
      EXPECT_EQ(Elsewhere({"answers", "ZZZZZZZZ", "--from", files[0]}).exitCode, 2);
    }
  }
  // Reading a file elsewhere must not create a journal there.
  EXPECT_FALSE(QFile::exists(Path("elsewhere/tandrel/sheet-numbers.json")));
}

// A Word document of the 分组 editor carries its plan as one of the command line does.
TEST_F(AnswersFromFileTest, ASheetMadeInTheWindowCarriesItsPlan) {
  const kinds::CatalogueLoad catalogue = kinds::LoadBuiltInCatalogue();
  ASSERT_EQ(catalogue.error, "");
  ASSERT_TRUE(QDir().mkpath(Path("window")));
  // The jobs write to the maker's journal, and this fixture is new for each test, so the window's
  // sheet is the first number in Remembered.
  WindowSheetJobs jobs(&catalogue.catalogue, Path("window"),
                       Path("maker/tandrel/sheet-numbers.json"));
  // Three sections, exported as a Word document.
  sections::SheetPlan plan = test_support::TwoSectionPlan();
  plan.sections.push_back(test_support::NinePlusSection(5));
  plan.exportKind = ExportKind::Docx;
  plan.title = "期末复习";
  test_support::RecordingDialogs dialogs;
  test_support::RecordingProgress progress;
  const std::optional<QString> written = jobs.MakeSheet(plan, dialogs, progress);
  ASSERT_TRUE(written.has_value());
  const Finished byNumber = OnMaker({"answers", Remembered().value(0)});
  ASSERT_EQ(byNumber.exitCode, 0) << byNumber.err.toStdString();
  const Finished elsewhere = Elsewhere({"answers", "--from", *written});
  ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
  EXPECT_EQ(elsewhere.out, byNumber.out);
}

// A text copy carries no plan, but on the machine that made it the 卷号 it prints suffices.
TEST_F(AnswersFromFileTest, ATextCopyIsFoundByItsPrintedNumberWhereItWasMade) {
  const Finished made = OnMaker({"generate", "--preset", "rj-2a-sub-borrow", "--count", "10",
                                 "--copies", "2", "--format", "text", "--output", Path("卷.txt")});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  // The second copy's path is the second line of stdout, matching the second journal entry.
  const QString second = made.out.split(u'\n', Qt::SkipEmptyParts).value(1);
  const Finished byNumber = OnMaker({"answers", Remembered().value(1)});
  ASSERT_EQ(byNumber.exitCode, 0) << byNumber.err.toStdString();
  const Finished fromFile = OnMaker({"answers", "--from", second});
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
  EXPECT_EQ(fromFile.out, byNumber.out);
  // Without a journal the text copy is refused, but the message still names the number printed in
  // it.
  const Finished elsewhere = Elsewhere({"answers", "--from", second});
  EXPECT_EQ(elsewhere.exitCode, 2);
  EXPECT_TRUE(elsewhere.err.contains(Remembered().value(1))) << elsewhere.err.toStdString();
}

// A file that cannot say its plan: how it is made, and what the refusal says.
struct Unusable {
  // The trace name, the file name, the function that makes the file, and a text the refusal must
  // contain.
  const char* name;
  const char* file;
  bool (*make)(const QString& path);
  const char* says;
};

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Succeeds only when every byte is written.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool MakeByTandrel(const QString& path, const QStringList& options) {
  // Runs with no data home set and only the output path plus the given options.
  return RunTandrel(QStringList{"generate", "--output", path} + options).exitCode == 0;
}

// Each case makes a file that answers --from must refuse with exit 2 and nothing on stdout.
const Unusable kUnusable[] = {
    {"a workbook without a number", "plain.xlsx",
     [](const QString& path) { return MakeByTandrel(path, {}); }, "没有出题设置"},
    {"a text copy made elsewhere", "copy.txt",
     [](const QString& path) {
       QStringEncoder toGbk("GBK");
       // GBK like a real text copy, but only a header line with a number and no exercises.
       return Write(path, toGbk.encode(QStringLiteral("    姓名：      卷号：JG1C4B76\r\n")));
     },
     "文本文件"},
    {"a photo", "photo.jpg",
     [](const QString& path) { return Write(path, "\xFF\xD8\xFF\xE0junk"); }, "没有出题设置"},
    {"a broken archive", "broken.docx",
     [](const QString& path) { return Write(path, "PK\x03\x04garbage"); }, "已损坏"},
    {"a forged plan", "forged.pdf",
     [](const QString& path) {
       // Plan metadata in the expected namespace, but with an empty plan.
       return Write(path,
                    "%PDF-1.4\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><t:plan "
                    "xmlns:t=\"urn:tandrel:sheet-plan:1/\">{\"version\":1,\"plan\":{},"
                    "\"sheets\":[{\"number\":\"JG1C4B76\",\"seed\":5}]}</t:plan></x:xmpmeta>");
     },
     "有误"},
    {"an oversized file", "huge.pdf",
     [](const QString& path) {
       QFile file(path);
       // One byte over 64 MiB, made by resizing, not by writing the bytes.
       return file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1);
     },
     "文件太大"},
    {"a named pipe", "pipe.pdf",
     [](const QString& path) { return QProcess::execute("mkfifo", {path}) == 0; }, "不是普通文件"},
    {"no file", "missing.pdf", [](const QString&) { return true; }, "不存在"},
};

TEST_F(AnswersFromFileTest, AFileWithoutAPlanIsRefusedInChinese) {
  for (const Unusable& unusable : kUnusable) {
    SCOPED_TRACE(unusable.name);
    const QString path = Path(QLatin1String(unusable.file));
    // ASSERT stops the loop if a case's file cannot be made.
    ASSERT_TRUE(unusable.make(path));
    const Finished answers = Elsewhere({"answers", "--from", path});
    EXPECT_EQ(answers.exitCode, 2);
    // A refused file prints no answers at all.
    EXPECT_TRUE(answers.out.isEmpty());
    EXPECT_TRUE(answers.err.contains(QString::fromUtf8(unusable.says)))
        << answers.err.toStdString();
  }
}

}  // namespace
}  // namespace tandrel
