// The line read whole decides what the program loads: the kind of file the job writes, with a
// saved preset's options and a template's format in place, and --open.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/CommandLineJob.h"
#include "sections/SheetGeneration.h"

namespace tandrel {
namespace {

// Discards all output, so settling and running the line write nothing during the test.
class QuietConsole final : public Console {
 public:
  void Out(const QString&) override {}
  void Err(const QString&) override {}
};

// Handed to RunCommandLine so that nothing is opened.
class NoOpener final : public FileOpener {
 public:
  void Open(const QString&) override {}
};

// Saved presets go to a configuration folder of the test's own.
class DesktopNeeds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // Points presets into the temporary folder rather than the user's own configuration. TearDown
    // unsets the variable entirely, so later tests do not inherit it.
    qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("config")).toLocal8Bit());
  }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  QString Path(const QString& name) const { return m_folder.filePath(name); }

  Result<CommandLineJob> Settle(const QStringList& arguments) {
    // Prepends "tandrel" as the program's name, as a real argument list starts with it.
    return SettleCommandLine(QStringList{"tandrel"} + arguments, m_console, m_folder.path());
  }

  QTemporaryDir m_folder;
  QuietConsole m_console;
};

TEST_F(DesktopNeeds, ComeFromTheKindOfFileWrittenAndOpen) {
  NoOpener opener;
  // Saves a preset named "pdf" that chooses the PDF format, for the --preset cases below.
  ASSERT_EQ(RunCommandLine({"tandrel", "generate", "--save-preset", "pdf", "--format", "pdf"},
                           {m_console, opener, m_folder.path()}),
            kExitWritten);
  QFile sheet(Path("pdf.json"));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  // A sheet file that chooses PDF and has one section of four exercises.
  sheet.write(R"({ "format": "pdf", "sections": [ { "count": 4 } ] })");
  sheet.close();
  const Result<CommandLineJob> copies = Settle({"generate", "--sheet", Path("pdf.json")});
  ASSERT_TRUE(copies.ok()) << copies.reason();
  // The sheet's number is derived from the settled plan, so the "answers" cases ask for the sheet
  // this file describes.
  const QString number = QString::fromStdString(sections::SheetNumber(5, copies->plan));

  struct Case {
    QStringList arguments;
    bool desktopAvailable;
    DesktopNeed need;
  };
  const QString pdf = Path("pdf.json");
  // A PDF always needs the module, display or not, while --open needs it only when a desktop is
  // available. A later --format or --output replaces what a preset or sheet chose. Saving a preset
  // or sheet alone needs nothing.
  const Case cases[] = {
      {{"--help"}, true, DesktopNeed::None},
      {{"generate", "--format", "text"}, true, DesktopNeed::None},
      {{"generate", "--format", "pdf"}, false, DesktopNeed::DrawThePdf},
      {{"generate", "--output", Path("sheet.PDF")}, false, DesktopNeed::DrawThePdf},
      {{"generate", "--format", "xlsx", "--open"}, true, DesktopNeed::OpenTheFile},
      {{"generate", "--format", "xlsx", "--open"}, false, DesktopNeed::None},
      {{"generate", "--format", "pdf", "--open"}, true, DesktopNeed::DrawThePdf},
      {{"generate", "--preset", "pdf"}, false, DesktopNeed::DrawThePdf},
      {{"generate", "--preset", "pdf", "--format", "text"}, false, DesktopNeed::None},
      {{"generate", "--preset", "pdf", "--save-preset", "again"}, false, DesktopNeed::None},
      {{"generate", "--sheet", pdf}, false, DesktopNeed::DrawThePdf},
      {{"generate", "--sheet", pdf, "--output", Path("copies.txt")}, false, DesktopNeed::None},
      {{"generate", "--sheet", pdf, "--save-sheet", Path("saved.json")}, false, DesktopNeed::None},
      {{"generate", "--copies", "2", "--format", "pdf"}, false, DesktopNeed::DrawThePdf},
      // The printed key names the pages the PDF draws its exercises on.
      {{"answers", number, "--sheet", pdf}, true, DesktopNeed::DrawThePdf},
      {{"answers", number, "--sheet", pdf, "--format", "text"}, false, DesktopNeed::None},
      {{"answers", number, "--sheet", pdf, "--output", Path("ans")},
       false,
       DesktopNeed::DrawThePdf},
      {{"answers", number, "--sheet", pdf, "--output", Path("ans.xlsx")}, false, DesktopNeed::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    // Each case is settled afresh and must succeed before its need is judged.
    const Result<CommandLineJob> job = Settle(c.arguments);
    ASSERT_TRUE(job.ok()) << job.reason();
    EXPECT_EQ(NeedsDesktopModule(*job, c.desktopAvailable), c.need);
  }
}

}  // namespace
}  // namespace tandrel
