#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generation/Dialogs.h"
#include "generation/Generation.h"
#include "generation/Outcome.h"
#include "generation/ProgressSink.h"
#include "kinds/ExerciseSpace.h"

namespace tandrel::kinds {

// The run of a preset, for the window's Start and for a section of a sheet alike: the preset
// brings the exercises, the window's choices the count, the layout and the export.

// Before anything is locked: refused when the preset makes no exercise at all; when more are
// asked than it has distinct ones (`distinct`, nothing when too many to count), the user
// decides through `dialogs` whether repeats may come.
Status AcceptPresetRun(std::optional<std::uint64_t> distinct, int problemCount, Dialogs& dialogs);

// The worksheet of a preset drawn from `space` on a source seeded with `seed`: count, per-row,
// numbering, export and answers from `captured`, the capture of the window's choices; the
// description is `title` and the form of the exercises. `progress` hears of every exercise.
GeneratedWorksheet PresetWorksheet(const ExerciseSpace& space, const std::string& title,
                                   const WorksheetSettings& captured, std::uint64_t seed,
                                   ProgressSink& progress);

}  // namespace tandrel::kinds
