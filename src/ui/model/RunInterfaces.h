#pragma once

#include <QString>

#include <optional>

#include "generation/Dialogs.h"
#include "generation/Generation.h"
#include "generation/ProgressSink.h"
#include "ui/model/RunOutcome.h"

namespace tandrel {

// Writes a generated worksheet, or hands it to the printer. Reports its own failures through
// `dialogs`; returns the path of the written file, or nothing when no file was written.
class ExportStep {
 public:
  virtual ~ExportStep() = default;
  virtual std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs& dialogs,
                                        ProgressSink& progress) = 0;
};

}  // namespace tandrel
