// The Start run lives apart from the reactions: it is the only part of the window that needs
// the generation core and the export run.
#include <array>

#include "export/FileOpener.h"
#include "generation/Generation.h"
#include "generation/NumberText.h"
#include "kinds/PresetRun.h"
#include "ui/model/RunInterfaces.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

namespace {

constexpr std::array kRunButtons{Control::StartButton, Control::PrintButton};
constexpr std::array kFrames{Control::OperationFrame, Control::ExportFrame, Control::RangeFrame,
                             Control::FormFrame};

}  // namespace

StartOutcome WindowModel::Start(Dialogs& dialogs, RunObserver& observer, ExportStep& exportStep,
                                FileOpener& opener, std::optional<std::uint64_t> seed) {
  return Run(Control::StartButton, dialogs, observer, exportStep, &opener, seed);
}

StartOutcome WindowModel::Print(Dialogs& dialogs, RunObserver& observer, ExportStep& printStep,
                                std::optional<std::uint64_t> seed) {
  return Run(Control::PrintButton, dialogs, observer, printStep, nullptr, seed);
}

StartOutcome WindowModel::Run(Control button, Dialogs& dialogs, RunObserver& observer,
                              ExportStep& exportStep, FileOpener* opener,
                              std::optional<std::uint64_t> seed) {
  if (m_running || !IsUsable(button)) return StartOutcome::Unavailable;
  // Pressing the button takes the focus, so the box left behind runs its leaving check.
  MoveFocus(button);

  // Two-number exercises cannot be mixed; unticking runs the box's reaction as a click would.
  if (!ThreeNumbers()) ChangeChecked(Control::MixedCheck, false);

  const WindowChoices choices = Choices();
  WorksheetSettings settings = CaptureSettings(choices);
  const WindowPreset* preset = ChosenPreset();
  std::optional<RunDescription> description;
  if (preset) {
    if (!kinds::AcceptPresetRun(m_chosenCount, settings.problemCount, dialogs)) {
      return StartOutcome::Refused;
    }
  } else {
    description = DescribeAndCheck(choices, settings, dialogs);
    if (!description) return StartOutcome::Refused;
  }

  // Progress goes to the bar and the count box, during generation and again during export.
  class RunProgress final : public ProgressSink {
   public:
    RunProgress(WindowModel& model, RunObserver& observer) : m_model(model), m_observer(observer) {}
    void ExerciseDone(int count) override {
      m_model.ShowProgress(count);
      m_observer.Progress(count);
    }

   private:
    WindowModel& m_model;
    RunObserver& m_observer;
  };

  // The window is given back however the run ends.
  class RunLock {
   public:
    RunLock(WindowModel& model, RunObserver& observer, int maximum)
        : m_model(model), m_observer(observer) {
      m_model.Lock(maximum);
      m_observer.Locked(maximum);
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() {
      m_model.Unlock();
      m_observer.Unlocked();
    }

   private:
    WindowModel& m_model;
    RunObserver& m_observer;
  };

  std::optional<QString> writtenPath;
  {
    const RunLock lock(*this, observer, settings.problemCount);
    RunProgress progress(*this, observer);
    const std::uint64_t runSeed = seed.value_or(SeedFromClock());
    const GeneratedWorksheet worksheet =
        preset ? kinds::PresetWorksheet(kinds::ExerciseSpace(ChosenParts()), preset->title,
                                        settings, runSeed, progress)
               : GenerateWorksheet(settings, *description, runSeed, dialogs, progress);
    Mutable(Control::RunProgressBar).value = 1;  // the export's row loop starts the bar again
    Notify(Control::RunProgressBar);
    writtenPath = exportStep.Export(worksheet, dialogs, progress);
  }
  if (!writtenPath) return StartOutcome::NotWritten;
  if (opener) opener->Open(*writtenPath);
  return StartOutcome::Written;
}

void WindowModel::Lock(int problemCount) {
  m_running = true;
  for (const Control button : kRunButtons) SetEnabled(button, false);
  for (const Control frame : kFrames) SetEnabled(frame, false);
  ControlState& bar = Mutable(Control::RunProgressBar);
  bar.minimum = 1;
  bar.maximum = problemCount;
  bar.value = 1;
  bar.visible = true;
  Notify(Control::RunProgressBar);
}

void WindowModel::ShowProgress(int done) {
  Mutable(Control::RunProgressBar).value = done;
  Notify(Control::RunProgressBar);
  SetText(Control::CountBox, Digits(done));
}

void WindowModel::Unlock() {
  SetVisible(Control::RunProgressBar, false);
  for (const Control frame : kFrames) SetEnabled(frame, true);
  for (const Control button : kRunButtons) SetEnabled(button, true);
  ApplyPresetOverride();
  m_running = false;
}

}  // namespace tandrel
