#pragma once

#include <QString>

#include <optional>

#include "generation/Dialogs.h"
#include "generation/Generation.h"
#include "generation/ProgressSink.h"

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

// Writes a generated worksheet, or hands it to the printer. Reports its own failures through
// `dialogs`; returns the path of the written file, or nothing when no file was written.
class ExportStep {
 public:
  virtual ~ExportStep() = default;
  virtual std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs& dialogs,
                                        ProgressSink& progress) = 0;
};

enum class StartOutcome {
  Unavailable,  // Start was disabled: nothing happened
  Refused,      // a check refused the choices; the window is unchanged and unlocked
  NotWritten,   // generated, but no file was written (always so for printing)
  Written,      // the file was written and handed to the opener
};

}  // namespace tandrel
