#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel {

// A mixed exercise set out as a child works it: two column calculations of two numbers each,
// in the order they are calculated. "79 － 9 × 8" is 9 × 8 first, then 79 － that product;
// "6 × 4 － 5" is 6 × 4 first, then that product － 5. The value that passes from the first
// step to the second is a blank in both steps (the child writes it in); the exercise's own
// blank stays on its number, and the second step ends in the exercise's value. Every entry
// carries its value, so an answer key fills each blank from it.
struct WorkedSteps {
  std::array<ColumnForm, 2> steps;
  std::int64_t intermediate = 0;  // the value passed between the steps
};

// A two-number exercise on a sheet of mixed ones is set out the same way, its second step
// without a sign or a second number.
WorkedSteps WorkOutSteps(const Exercise& exercise);

// Whether the second step (numbers 1 and 2) is worked first: brackets around it, or a × or ÷
// after a ＋ or －, with no brackets around the first step.
bool SecondStepFirst(const Exercise& exercise);

// The step-line form (脱式): the exercise on its line, then one line per step, each starting
// with "＝" and holding what is left to work out after that step: "(36＋12)×2" goes on
// "＝48×2", then "＝96". These are the texts after the "＝", one per step.
inline constexpr const char* kStepEquals = "＝";  // U+FF1D
std::vector<std::string> StepLineTexts(const Exercise& exercise,
                                       std::string_view remainderMark = kRemainderMark);

// Whether an exercise is set out in step lines: its form asks for them and the blank is its
// result (a blank number is practised on its line, the row form), or it is an equation, solved
// under "解：".
bool SetOutAsStepLines(const Exercise& exercise);
// Whether the exercise's line is written whole rather than in the columns that line up the
// rows of a sheet: four numbers do not fit the columns of three, an equation is one text.
bool WrittenWhole(const Exercise& exercise);
// What starts step line `step`: "＝" before each step of a calculation; "解：" before an
// equation's first line and room as wide before the others, so that its lines align.
std::string StepLineLead(const Exercise& exercise, std::size_t step);
inline constexpr const char* kSolving = "解：";
inline constexpr const char* kSolvingIndent = "　　";  // two U+3000, as wide as "解："
// The most step lines any exercise of a sheet is set out with; 0 when none is.
int StepLineCount(const std::vector<Exercise>& exercises);

// Whether the writers set out the vertical form of an exercise as worked steps.
bool SetOutAsSteps(bool mixed, int operandCount);

// The practice form of the exercises of a sheet with these choices.
PracticeForm PracticeFormOf(bool vertical, bool mixed, int operandCount);

}  // namespace tandrel
