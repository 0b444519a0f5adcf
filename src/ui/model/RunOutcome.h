#pragma once

// What a Start run tells the window, apart from the export step, which needs Qt: a page
// without a toolkit drives the window's rules with these alone.
namespace tandrel {

// Hears how a Start run goes, for what the window shows beyond its controls' states (the busy
// pointer, repainting the count box at once). The controls themselves change in the model.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // Start, Print and the four frames are disabled and the progress bar is shown (1 to
  // `maximum`).
  virtual void Locked(int maximum) { (void)maximum; }
  // RunProgressBar and CountBox show `done`, during generation and again during export.
  virtual void Progress(int done) { (void)done; }
  // The pointer is back, the progress bar hidden, frames, Start and Print enabled again.
  virtual void Unlocked() {}
};

enum class StartOutcome {
  Unavailable,  // Start was disabled: nothing happened
  Refused,      // a check refused the choices; the window is unchanged and unlocked
  NotWritten,   // generated, but no file was written (always so for printing)
  Written,      // the file was written and handed to the opener
};

}  // namespace tandrel
