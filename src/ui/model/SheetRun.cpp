/*
 * Runs the editor's "生成". It checks the sheet first, locks the window through SheetLock, passes
 * each finished exercise to the observer through ObservedProgress, has SheetJobs make the sheet,
 * and unlocks before the written file goes to the opener.
 */
#include "ui/model/SheetRun.h"

#include "ui/model/SheetEditor.h"

namespace tandrel {

namespace {

// The observer is given the window back however the run ends.
class SheetLock {
 public:
  // Locks on construction and unlocks in the destructor, so the window comes back even when
  // MakeSheet throws.
  SheetLock(RunObserver& observer, int maximum) : m_observer(observer) {
    m_observer.Locked(maximum);
  }
  SheetLock(const SheetLock&) = delete;
  SheetLock& operator=(const SheetLock&) = delete;
  ~SheetLock() { m_observer.Unlocked(); }

 private:
  RunObserver& m_observer;
};

class ObservedProgress final : public ProgressSink {
 public:
  explicit ObservedProgress(RunObserver& observer) : m_observer(observer) {}
  void ExerciseDone(int count) override { m_observer.Progress(count); }

 private:
  RunObserver& m_observer;
};

}  // namespace

StartOutcome RunSheet(const SheetEditor& editor, SheetJobs& jobs, Dialogs& dialogs,
                      RunObserver& observer, FileOpener& opener) {
  // A refused sheet is shown as a critical error and the observer is never locked.
  if (const std::optional<std::string> problem = editor.Problem()) {
    dialogs.Show({MessageIcon::Critical, "错误", *problem});
    return StartOutcome::Refused;
  }
  std::optional<QString> written;
  {
    // The bar spans every exercise of every copy: 40 exercises and 3 copies give a maximum of 120.
    const SheetLock lock(observer, editor.TotalCount() * editor.Copies());
    ObservedProgress progress(observer);
    written = jobs.MakeSheet(editor.Plan(), dialogs, progress);
  }
  // The lock's scope has closed by now, so the window is unlocked before the file is opened.
  if (!written) return StartOutcome::NotWritten;
  opener.Open(*written);
  return StartOutcome::Written;
}

}  // namespace tandrel
