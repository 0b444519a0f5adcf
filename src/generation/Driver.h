#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generation/Dialogs.h"
#include "generation/DividendList.h"
#include "generation/ProblemTable.h"
#include "generation/ProgressSink.h"
#include "generation/RandomSource.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// The passes of a run, in the order GenerateWorksheet runs them on one random source.

// The signs of `operatorSet` (UTF-8, one character each), in order.
std::vector<std::string> SplitSigns(std::string_view operatorSet);

// Prepares every slot ("=", "_" result, "_" marker) and draws its signs. Mixed three-number
// exercises with "×" or "÷" second are held in computation order, marked "*".
void DrawOperators(ProblemTable& table, const WorksheetSettings& settings,
                   std::string_view operatorSet, RandomSource& random);

// The dividends the settings ask for: exactly `div.first` digits, or 1 to `div.randomDigits`.
DividendList DividendListFor(const WorksheetSettings& settings);

// Runs the generator of each step's sign; `progress` hears after every exercise. With
// `noRepeat` an exercise equal to an earlier one is drawn again, up to kRedrawLimit times.
// Returns the number of different exercises.
inline constexpr int kRedrawLimit = 200;
int DrawOperands(ProblemTable& table, const WorksheetSettings& settings,
                 const DividendList& dividends, RandomSource& random, ProgressSink& progress);

// Which of fields 0, 2, 4, 6 is blanked, as 0 to 3; a draw only in random mode.
int DrawBlankSlot(BlankMode mode, int operandCount, RandomSource& random);

struct EvaluationOutcome {
  std::vector<Exercise> exercises;   // typed, in display order, each with its blank
  std::vector<int> overflowNumbers;  // counted from 1
};

// Evaluates every exercise, reports the overflows (the first three one by one, the rest in
// one summary), places the blanks and hands on the typed exercises.
EvaluationOutcome EvaluateExercises(ProblemTable& table, const WorksheetSettings& settings,
                                    RandomSource& random, Dialogs& dialogs);

// "题目不重复：只找到 37 道不重复的题，另有 63 道与前面的题重复。"
std::string RepeatsLeftText(int distinct, int repeated);

// The overflow message of an evaluated exercise, its buffer's fields joined as the message has
// always shown them: "第 1题.2－3×4=_ 计算溢出...！".
std::string OverflowText(int number, const Problem& problem);
// The summary of the overflows beyond the first three.
std::string MoreOverflowsText(int count);

inline constexpr int kOverflowsShownOneByOne = 3;

}  // namespace tandrel
