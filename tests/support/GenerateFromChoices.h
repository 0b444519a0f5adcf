#pragma once

#include <cstdint>
#include <optional>

#include "generation/Generation.h"
#include "support/RecordingDialogs.h"

namespace tandrel::test_support {

// The core's part of a Start without a window: capture, the checks (questions answered with
// OK) and generation with `seed`. Nothing when a check refuses the choices.
inline std::optional<GeneratedWorksheet> GenerateFromChoices(const WindowChoices& choices,
                                                             std::uint64_t seed) {
  RecordingDialogs dialogs;
  WorksheetSettings settings = CaptureSettings(choices);
  const std::optional<RunDescription> description = DescribeAndCheck(choices, settings, dialogs);
  if (!description) return std::nullopt;
  NullProgress progress;
  return GenerateWorksheet(settings, *description, seed, dialogs, progress);
}

}  // namespace tandrel::test_support
