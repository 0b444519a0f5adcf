/*
 * Tests RunSheet, which runs the plan of a SheetEditor. It first checks Problem, and if there is
 * one it shows that problem as a critical message and does nothing else. Otherwise it locks the
 * observer with the number of exercises in all copies, asks the jobs to make the sheet while
 * forwarding their progress to the observer, unlocks, and opens a file only when one was written.
 * RunLog acts as observer, opener and jobs at once, so a single event list shows the order of all
 * these calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingDialogs.h"
#include "ui/model/SheetEditor.h"
#include "ui/model/SheetRun.h"

namespace tandrel {
namespace {

using test_support::RecordingDialogs;

// One log for the observer, the jobs and the opener, so that their order shows.
class RunLog final : public RunObserver, public FileOpener, public SheetJobs {
 public:
  void Locked(int maximum) override { events.push_back("lock " + std::to_string(maximum)); }
  void Progress(int done) override { events.push_back("progress " + std::to_string(done)); }
  void Unlocked() override { events.push_back("unlock"); }
  void Open(const QString& path) override { events.push_back("open " + path.toStdString()); }

  // Stands in for the sheet writer: it logs the plan's section and copy counts, reports two
  // exercises done, then returns written, which is empty when nothing was written.
  std::optional<QString> MakeSheet(const sections::SheetPlan& plan, Dialogs&,
                                   ProgressSink& progress) override {
    events.push_back("make " + std::to_string(plan.sections.size()) + " sections, " +
                     std::to_string(plan.copies) + " copies");
    progress.ExerciseDone(1);
    progress.ExerciseDone(2);
    return written;
  }
  std::optional<std::vector<sections::SectionedSheet>> MakeCopies(const sections::SheetPlan&,
                                                                  Dialogs&,
                                                                  ProgressSink&) override {
    return std::nullopt;  // the run never asks
  }
  ReadResult ReadTemplate(const QString&) override { return {}; }
  std::optional<std::string> WriteTemplate(const sections::SheetPlan&, const QString&) override {
    return std::nullopt;
  }

  // A test resets this to make MakeSheet report that no file was written.
  std::optional<QString> written = QString("sheet.pdf");
  std::vector<std::string> events;
};

// Builds two sections from default choices that differ only in their counts.
SheetEditor TwoSections(const char* first, const char* second) {
  SheetEditor editor;
  WindowChoices choices;
  choices.countText = first;
  editor.Add("", choices);
  choices.countText = second;
  editor.Add("", choices);
  return editor;
}

TEST(SheetRun, LocksOverEveryCopyMakesUnlocksAndOpens) {
  SheetEditor editor = TwoSections("40", "30");
  editor.SetCopies(3);
  RecordingDialogs dialogs;
  RunLog log;
  // The lock maximum counts every copy: (40 + 30) × 3 = 210. The jobs' ExerciseDone calls reach
  // the observer as Progress, and the open comes after the unlock.
  EXPECT_EQ(RunSheet(editor, log, dialogs, log, log), StartOutcome::Written);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"lock 210", "make 2 sections, 3 copies", "progress 1",
                                      "progress 2", "unlock", "open sheet.pdf"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(SheetRun, NothingWrittenStillUnlocksAndOpensNothing) {
  SheetEditor editor = TwoSections("40", "30");
  RecordingDialogs dialogs;
  RunLog log;
  log.written.reset();
  // With no file written the run still unlocks, and it does so last, since nothing is opened.
  EXPECT_EQ(RunSheet(editor, log, dialogs, log, log), StartOutcome::NotWritten);
  EXPECT_EQ(log.events.back(), "unlock");
}

TEST(SheetRun, AProblemIsShownAndNothingRuns) {
  SheetEditor editor = TwoSections("600", "500");
  RecordingDialogs dialogs;
  RunLog log;
  // 600 + 500 = 1100 is over the limit, so the run is refused before any lock and only the problem
  // is shown.
  EXPECT_EQ(RunSheet(editor, log, dialogs, log, log), StartOutcome::Refused);
  EXPECT_TRUE(log.events.empty());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Critical);
  EXPECT_EQ(dialogs.shown[0].text, "一份最多 1000 题，现在各组合计 1100 题");
}

}  // namespace
}  // namespace tandrel
