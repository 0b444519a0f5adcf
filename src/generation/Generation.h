#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/Dialogs.h"
#include "generation/Exercise.h"
#include "generation/ProgressSink.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// The road of a Start click through the core:
//   CaptureSettings -> DescribeAndCheck (may refuse, nothing locked yet) -> the caller locks
//   its window -> GenerateWorksheet (progress per exercise) -> export.

// Takes the snapshot of the window with every fallback applied.
WorksheetSettings CaptureSettings(const WindowChoices& choices);

// The choices as the window's Start hands them to the capture: pressing Start takes the focus
// from the count box, whose leaving check settles its text (ExerciseCount), and two numbers
// are never mixed. A sheet's sections become runs through it, as the window's own options do
// through its controls.
WindowChoices ChoicesAtStart(WindowChoices choices);

// The export kind of the selected export option: "文本文件", "Excel文件", "PDF文件".
ExportKind ExportKindOf(int exportIndex);

// A digit box's text as an integer; digit boxes have no fallback.
int ReadDigitCount(std::string_view text);

// The description pass and its checks over the captured `settings`: builds the operator set and
// the description, and asks or refuses through `dialogs`. Returns nothing when a check ends the
// Start sequence.
struct RunDescription {
  std::string operatorSet;      // UTF-8: the signs of the ticked operations, in ＋－×÷ order
  std::string descriptionText;  // complete, as the writers print it
};
std::optional<RunDescription> DescribeAndCheck(const WindowChoices& choices,
                                               const WorksheetSettings& settings, Dialogs& dialogs);

// Everything the writers need from a finished run.
struct GeneratedWorksheet {
  WorksheetSettings settings;
  std::vector<Exercise> exercises;
  DisplayWidths widths;  // of the exercises' texts, before the blanks
  int expressionWidth = 0;
  std::string descriptionText;
  std::string headerLine;
  std::string ratingLine;
  // The numbers (counted from 1, as on the worksheet) of the exercises whose value came out
  // negative or beyond the 64-bit range.
  std::vector<int> overflowNumbers;
  std::uint64_t seed = 0;
};

// Draws the operators and operands of every exercise, evaluates them, reports overflows
// through `dialogs` and places the blanks. `progress` hears about every exercise drawn.
GeneratedWorksheet GenerateWorksheet(const WorksheetSettings& settings,
                                     const RunDescription& description, std::uint64_t seed,
                                     Dialogs& dialogs, ProgressSink& progress);

// A seed taken from the clock, different for successive runs.
std::uint64_t SeedFromClock();

}  // namespace tandrel
