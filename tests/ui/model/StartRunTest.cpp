/*
 * Tests WindowModel's Start and Print runs. Both check the window's choices first, then lock the
 * window: running, Start, Print and the four frames disabled, progress bar shown. They then
 * generate the exercises from a seed, hand the worksheet to an ExportStep and unlock, even when
 * the step throws; only Start opens the written file. FakeExport records the worksheet it gets and
 * a snapshot of the window during the export, and RunLog records the observer and opener calls in
 * order. A refused run must leave every control's state as it was, and the real StandardExportStep
 * is checked by writing into a temporary folder.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/FileOpener.h"
#include "generation/BoxLimits.h"
#include "support/RecordingDialogs.h"
#include "ui/model/StandardExportStep.h"
#include "ui/model/WindowModel.h"

namespace tandrel {
namespace {

using enum Control;
using test_support::RecordingDialogs;

// A fixed seed makes the generated exercises repeat from run to run.
constexpr std::uint64_t kSeed = 20240601;

// One log for the observer and the opener, so that their order shows.
class RunLog final : public RunObserver, public FileOpener {
 public:
  void Locked(int maximum) override { events.push_back("lock " + std::to_string(maximum)); }
  // Progress is kept apart from events, so the per-exercise counts do not hide the order of lock,
  // unlock and open.
  void Progress(int done) override { progress.push_back(done); }
  void Unlocked() override { events.push_back("unlock"); }
  void Open(const QString& path) override { events.push_back("open " + path.toStdString()); }

  std::vector<std::string> events;
  std::vector<int> progress;
};

// What the window showed while the export ran.
struct SeenAtExport {
  bool running = false;
  bool startEnabled = true;
  bool printEnabled = true;
  std::vector<bool> framesEnabled;
  bool barVisible = false;
  int barMinimum = 0;
  int barMaximum = 0;
  int barValue = 0;
};

// Stands in for the writers: reports progress per exercise as the row loop does.
class FakeExport final : public ExportStep {
 public:
  explicit FakeExport(const WindowModel& model) : m_model(model) {}

  // Snapshots the window's state first, then reports exercises 1 to problemCount as done, as a
  // real writer's row loop does.
  std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs&,
                                ProgressSink& progress) override {
    ++calls;
    table = worksheet.exercises;
    problemCount = worksheet.settings.problemCount;
    seen.running = m_model.IsRunning();
    seen.startEnabled = m_model.IsEnabled(StartButton);
    seen.printEnabled = m_model.IsEnabled(PrintButton);
    settings = worksheet.settings;
    for (const Control frame : {OperationFrame, ExportFrame, RangeFrame, FormFrame}) {
      seen.framesEnabled.push_back(m_model.IsEnabled(frame));
    }
    const ControlState& bar = m_model.State(RunProgressBar);
    seen.barVisible = bar.visible;
    seen.barMinimum = bar.minimum;
    seen.barMaximum = bar.maximum;
    seen.barValue = bar.value;
    // Throwing after the snapshot means the window is still locked here, so Start must unlock
    // while the exception passes out.
    if (throws) throw std::runtime_error("disk gone");
    for (int done = 1; done <= problemCount; ++done) progress.ExerciseDone(done);
    return result;
  }

  // A test sets this to nullopt to act as an export that wrote no file.
  std::optional<QString> result = QString("worksheet.TXT");
  bool throws = false;
  int calls = 0;
  std::vector<Exercise> table;
  int problemCount = 0;
  WorksheetSettings settings;
  SeenAtExport seen;

 private:
  // Held by reference, so the model must outlive this step.
  const WindowModel& m_model;
};

std::vector<int> OneTo(int last) {
  std::vector<int> values;
  for (int i = 1; i <= last; ++i) values.push_back(i);
  return values;
}

// The state of a window that has been given back: not running, Start, Print and every frame
// enabled, and the bar hidden.
void ExpectIdle(const WindowModel& model) {
  EXPECT_FALSE(model.IsRunning());
  EXPECT_TRUE(model.IsEnabled(StartButton));
  EXPECT_TRUE(model.IsEnabled(PrintButton));
  for (const Control frame : {OperationFrame, ExportFrame, RangeFrame, FormFrame}) {
    EXPECT_TRUE(model.IsEnabled(frame)) << ControlName(frame);
  }
  EXPECT_FALSE(model.IsVisible(RunProgressBar));
}

TEST(StartRun, FromTheDefaultsWritesAHundredExercisesAndGivesTheWindowBack) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  RunLog log;
  FakeExport exporter(model);

  EXPECT_EQ(model.Start(dialogs, log, exporter, log, kSeed), StartOutcome::Written);

  ASSERT_EQ(exporter.calls, 1);
  EXPECT_EQ(exporter.problemCount, 100);
  ASSERT_EQ(exporter.table.size(), 100u);
  for (const Exercise& exercise : exporter.table) {
    // The default window asks for addition in calculation form, so every exercise has a plus sign
    // and its result as the blank.
    EXPECT_EQ(PartText(exercise, kFirstSign), kPlus);
    EXPECT_EQ(exercise.blank, kResultPlace);  // calculation: the result is the blank
  }
  EXPECT_TRUE(exporter.seen.running);
  EXPECT_FALSE(exporter.seen.startEnabled);
  EXPECT_FALSE(exporter.seen.printEnabled);
  EXPECT_EQ(exporter.seen.framesEnabled, std::vector<bool>(4, false));
  EXPECT_TRUE(exporter.seen.barVisible);
  EXPECT_EQ(exporter.seen.barMinimum, 1);
  EXPECT_EQ(exporter.seen.barMaximum, 100);
  // The bar runs from 1 to the problem count, and its value is 1 again when the export begins
  // because the export restarts it.
  EXPECT_EQ(exporter.seen.barValue, 1);  // the export starts the bar again

  // Progress per exercise while generating, then again while exporting.
  std::vector<int> expectedProgress = OneTo(100);
  // Progress appears twice: 1 to 100 while generating, then 1 to 100 again from the export, 200
  // entries in all.
  expectedProgress.insert(expectedProgress.end(), expectedProgress.begin(), expectedProgress.end());
  EXPECT_EQ(log.progress, expectedProgress);
  // Locked receives the problem count of 100; Open comes last and names the path the step
  // returned.
  EXPECT_EQ(log.events, (std::vector<std::string>{"lock 100", "unlock", "open worksheet.TXT"}));

  EXPECT_EQ(model.Text(CountBox), "100");
  // After the run the bar stays at its last value, 100, though it is hidden.
  EXPECT_EQ(model.State(RunProgressBar).value, 100);
  ExpectIdle(model);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST(StartRun, TakesTheExerciseCountAfterTheLeavingCheck) {
  struct Row {
    std::string typed;
    int count;
  };
  // Typed "0" and "-5" become 1000, while "25" and "1" are kept as typed.
  for (const Row& row : {Row{"25", 25}, Row{"1", 1}, Row{"0", 1000}, Row{"-5", 1000}}) {
    RecordingDialogs dialogs;
    WindowModel model(dialogs);
    RunLog log;
    FakeExport exporter(model);
    // The count is typed into the focused box as a user would. Start runs the box's leaving check
    // before reading it, so the corrected count is the one generated.
    ASSERT_TRUE(model.MoveFocus(CountBox));
    ASSERT_TRUE(model.EditText(CountBox, ""));
    model.TypeText(row.typed);

    EXPECT_EQ(model.Start(dialogs, log, exporter, log, kSeed), StartOutcome::Written);

    EXPECT_EQ(exporter.table.size(), static_cast<std::size_t>(row.count)) << row.typed;
    // The count rule that sheets of sections and their headings follow reads it the same way.
    EXPECT_EQ(ExerciseCount(row.typed), row.count) << row.typed;
    // The box then shows the corrected count, and focus has moved to the Start button.
    EXPECT_EQ(model.Text(CountBox), std::to_string(row.count)) << row.typed;
    EXPECT_EQ(log.events.front(), "lock " + std::to_string(row.count));
    EXPECT_EQ(model.Focus(), StartButton);
  }
}

// Turns each exercise into the text of its parts, with "_" for the blank, so two tables can be
// compared field by field.
std::vector<std::array<std::string, kRowPartCount>> Fields(const std::vector<Exercise>& table) {
  std::vector<std::array<std::string, kRowPartCount>> fields;
  for (const Exercise& exercise : table) {
    std::array<std::string, kRowPartCount>& parts = fields.emplace_back();
    for (int part = 0; part < kRowPartCount; ++part) {
      parts[static_cast<std::size_t>(part)] =
          IsBlankPart(exercise, part) ? "_" : PartText(exercise, part);
    }
  }
  return fields;
}

TEST(StartRun, AFixedSeedRepeatsTheWorksheet) {
  // Each call builds a fresh window with multiplication checked, so only the seed differs between
  // runs.
  const auto generate = [](std::uint64_t seed) {
    RecordingDialogs dialogs;
    WindowModel model(dialogs);
    model.ClickCheckBox(MultiplicationCheck);
    RunLog log;
    FakeExport exporter(model);
    model.Start(dialogs, log, exporter, log, seed);
    return Fields(exporter.table);
  };
  const auto first = generate(kSeed);
  ASSERT_EQ(first.size(), 100u);
  EXPECT_EQ(first, generate(kSeed));
  // A different seed must give a different table of 100 exercises.
  EXPECT_NE(first, generate(kSeed + 1));
}

// One way to refuse a run: how the window is set up, the single message expected, and whether it
// was a question.
struct Refusal {
  std::string name;
  std::function<void(WindowModel&)> choose;
  Message message;
  bool asked;  // a question answered with Cancel rather than an error
};

// Lets gtest show a row by its name instead of its bytes.
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class RefusedStart : public ::testing::TestWithParam<Refusal> {};

void CheckRefusal(const Refusal& row, bool print);

// Print goes through the same checks as Start.
TEST_P(RefusedStart, LeavesTheWindowUnlockedAndUnchanged) {
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "Print" : "Start");
    ASSERT_NO_FATAL_FAILURE(CheckRefusal(GetParam(), print));
  }
}

void CheckRefusal(const Refusal& row, bool print) {
  // These dialogs answer every question with no, so a question ends the run as Cancel would.
  RecordingDialogs dialogs(/*answer=*/false);
  WindowModel model(dialogs);
  ASSERT_NO_FATAL_FAILURE(row.choose(model));
  std::vector<ControlState> before;
  // Records the state of every control before the run, to prove afterwards that a refusal changed
  // none of them.
  for (const Control control : AllControls()) before.push_back(model.State(control));
  RunLog log;
  FakeExport exporter(model);

  EXPECT_EQ(print ? model.Print(dialogs, log, exporter, kSeed)
                  : model.Start(dialogs, log, exporter, log, kSeed),
            StartOutcome::Refused);

  const std::vector<Message>& messages = row.asked ? dialogs.asked : dialogs.shown;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, row.message.text);
  EXPECT_EQ(messages[0].title, row.message.title);
  EXPECT_EQ(messages[0].icon, row.message.icon);
  EXPECT_EQ(exporter.calls, 0);
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(log.progress.empty());
  for (const Control control : AllControls()) {
    // Indexing by the control's enum value assumes AllControls lists the controls in that order
    // from 0.
    EXPECT_EQ(model.State(control), before[static_cast<std::size_t>(control)])
        << ControlName(control);
  }
  ExpectIdle(model);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedStart,
    ::testing::Values(Refusal{"MixedWithOneOperation",
                              [](WindowModel& m) {
                                // Mixed is checked with only addition as an operation, which needs
                                // an error about choosing more than one type.
                                ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                                ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                              },
                              {MessageIcon::Critical, "错误",
                               "请选择要参与混合运算的类型（一个以上）...！"},
                              false},
                      Refusal{"SmallAdditionLimitInMixedMultiplicationCancelled",
                              [](WindowModel& m) {
                                // Mixed with addition and multiplication asks whether to go on
                                // with the smaller addition range; the no answer refuses the run.
                                ASSERT_TRUE(m.SelectEntry(OperandCountList, 1));
                                ASSERT_TRUE(m.ClickCheckBox(MultiplicationCheck));
                                ASSERT_TRUE(m.ClickCheckBox(MixedCheck));
                              },
                              {MessageIcon::Question, "提示",
                               "参与混合运算时，被加数或加数将在 20内产生，是否继续？"},
                              true}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// Addition is checked by default, so clicking it leaves no operation and disables Start. Both runs
// then report Unavailable without calling the step or locking.
TEST(StartRun, IsUnavailableWhileStartIsDisabled) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.ClickCheckBox(AdditionCheck));
  RunLog log;
  FakeExport exporter(model);
  EXPECT_EQ(model.Start(dialogs, log, exporter, log, kSeed), StartOutcome::Unavailable);
  EXPECT_EQ(model.Print(dialogs, log, exporter, kSeed), StartOutcome::Unavailable);
  EXPECT_EQ(exporter.calls, 0);
  EXPECT_TRUE(log.events.empty());
}

// Print generates the worksheet Start would, with the window locked the same way, but what
// its step returns is never opened.
TEST(PrintRun, GeneratesAsStartDoesAndOpensNothing) {
  // Start runs first with the same seed, so Print's table, progress and window snapshot can be
  // compared with it.
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.ClickCheckBox(MultiplicationCheck));
  RunLog started;
  FakeExport startExport(model);
  ASSERT_EQ(model.Start(dialogs, started, startExport, started, kSeed), StartOutcome::Written);

  RunLog printed;
  FakeExport printStep(model);
  EXPECT_EQ(model.Print(dialogs, printed, printStep, kSeed), StartOutcome::Written);
  // Print locks and unlocks as Start does, but it takes no opener and opens nothing.
  EXPECT_EQ(printed.events, (std::vector<std::string>{"lock 100", "unlock"}));
  EXPECT_EQ(printed.progress, started.progress);
  EXPECT_EQ(Fields(printStep.table), Fields(startExport.table));
  EXPECT_TRUE(printStep.seen.running);
  EXPECT_FALSE(printStep.seen.startEnabled);
  EXPECT_FALSE(printStep.seen.printEnabled);
  EXPECT_EQ(printStep.seen.framesEnabled, std::vector<bool>(4, false));
  // After Print the focus rests on the Print button.
  EXPECT_EQ(model.Focus(), PrintButton);
  ExpectIdle(model);

  printStep.result = std::nullopt;  // the print preview writes no file
  // A step that returns no path makes Print report NotWritten, with no error shown and the window
  // given back.
  EXPECT_EQ(model.Print(dialogs, printed, printStep, kSeed), StartOutcome::NotWritten);
  ExpectIdle(model);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(StartRun, PassesTheExportKindAndTheAnswerKeyToTheWorksheet) {
  struct Row {
    Control item;
    bool answers;
    ExportKind kind;
  };
  // Each row picks an export option and the answer check; the worksheet settings must carry both
  // unchanged.
  for (const Row& row : {Row{TextExportOption, true, ExportKind::Text},
                         Row{WorkbookExportOption, false, ExportKind::Workbook},
                         Row{PdfExportOption, true, ExportKind::Pdf},
                         Row{PdfExportOption, false, ExportKind::Pdf}}) {
    SCOPED_TRACE(ControlName(row.item));
    RecordingDialogs dialogs;
    WindowModel model(dialogs);
    ASSERT_TRUE(model.SelectOption(row.item));
    ASSERT_TRUE(model.SetChecked(AnswersCheck, row.answers));
    RunLog log;
    FakeExport exporter(model);
    ASSERT_EQ(model.Start(dialogs, log, exporter, log, kSeed), StartOutcome::Written);
    EXPECT_EQ(exporter.settings.exportKind, row.kind);
    EXPECT_EQ(exporter.settings.answers, row.answers);
  }
}

TEST(StartRun, OpensNothingWhenNoFileWasWritten) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  RunLog log;
  FakeExport exporter(model);
  // With no path returned, Start reports NotWritten and never calls the opener.
  exporter.result = std::nullopt;
  EXPECT_EQ(model.Start(dialogs, log, exporter, log, kSeed), StartOutcome::NotWritten);
  EXPECT_EQ(log.events, (std::vector<std::string>{"lock 100", "unlock"}));
  ExpectIdle(model);
}

TEST(StartRun, GivesTheWindowBackWhenTheExportThrows) {
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  RunLog log;
  FakeExport exporter(model);
  exporter.throws = true;
  // The exception passes out of Start after the unlock, and nothing is opened.
  EXPECT_THROW(model.Start(dialogs, log, exporter, log, kSeed), std::runtime_error);
  EXPECT_EQ(log.events, (std::vector<std::string>{"lock 100", "unlock"}));
  ExpectIdle(model);
  // The window accepts input again after the failed run.
  EXPECT_TRUE(model.ClickCheckBox(SubtractionCheck));
}

// The real export step: a text worksheet in the given folder, or at the given path.
TEST(StandardExport, WritesTheTextWorksheetAndOpensIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.SelectOption(TextExportOption));
  RunLog log;

  // Given only a folder, the step names the file itself, starting with 题目列表 and ending in .TXT.
  StandardExportStep intoFolder(folder.path());
  ASSERT_EQ(model.Start(dialogs, log, intoFolder, log, kSeed), StartOutcome::Written);
  ASSERT_EQ(log.events.size(), 3u);
  // Drops the "open " prefix to get the path that was opened.
  const QString opened = QString::fromStdString(log.events[2].substr(5));
  const QFileInfo written(opened);
  EXPECT_TRUE(written.isFile());
  EXPECT_GT(written.size(), 0);
  EXPECT_EQ(written.absolutePath(), QDir(folder.path()).absolutePath());
  EXPECT_TRUE(written.fileName().startsWith(QString::fromUtf8("题目列表")));
  EXPECT_TRUE(written.fileName().endsWith(".TXT"));

  const QString given = folder.filePath("given.txt");
  // ToPath writes to exactly the given path, and that path is the one opened.
  StandardExportStep toPath = StandardExportStep::ToPath(given);
  ASSERT_EQ(model.Start(dialogs, log, toPath, log, kSeed), StartOutcome::Written);
  EXPECT_EQ(log.events.back(), "open " + given.toStdString());
  EXPECT_TRUE(QFileInfo(given).isFile());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(StandardExport, ReportsAFileThatCannotBeWrittenAndOpensNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  RecordingDialogs dialogs;
  WindowModel model(dialogs);
  ASSERT_TRUE(model.SelectOption(TextExportOption));
  RunLog log;
  // A folder that does not exist makes the write fail: one error dialog titled 错误, NotWritten, and
  // nothing opened.
  StandardExportStep intoMissingFolder(folder.filePath("no/such/folder"));

  EXPECT_EQ(model.Start(dialogs, log, intoMissingFolder, log, kSeed), StartOutcome::NotWritten);
  EXPECT_EQ(log.events, (std::vector<std::string>{"lock 100", "unlock"}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "错误");
  ExpectIdle(model);
}

}  // namespace
}  // namespace tandrel
