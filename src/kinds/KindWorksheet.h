#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/Exercise.h"
#include "generation/Generation.h"
#include "generation/RandomSource.h"
#include "kinds/ExerciseSpace.h"

namespace tandrel::kinds {

// Drawn exercises become the same typed exercises the writers read for the window's own
// options: numbers and signs as written, the worked value (quotient and remainder), and the
// blank on the number or result the kind asks to leave out. The practice form is set by
// KindWorksheet.
std::vector<tandrel::Exercise> FillExercises(const std::vector<DrawnExercise>& drawn,
                                             const std::vector<ExerciseKind>& parts,
                                             RandomSource& random);

// The value of a worked exercise.
ExerciseValue ValueOf(const Worked& worked);

// "计算题", "填空题" or "随机填空": the form of a sheet's exercises, for its description.
std::string BlankDescription(const std::vector<ExerciseKind>& parts);

// BlankDescription, or with a part of its own written or step-lines form the forms of the parts
// in order: "竖式计算", "脱式计算", "计算题、竖式计算".
std::string FormDescription(const std::vector<ExerciseKind>& parts);

// "这类题目只有 36 道不重复的题，是否允许重复？"
std::string TooFewQuestion(std::uint64_t distinct);
// "可生成不重复题目 36 道", or "可生成不重复题目很多道" for a space too large to count.
std::string DistinctCountCaption(std::optional<std::uint64_t> distinct);

// A whole worksheet of `layout.problemCount` exercises drawn from `space` on a source seeded
// with `seed`: count, per-row, numbering and export choices come from `layout`, everything the
// writers read about the exercises from the drawn exercises themselves. Each exercise is
// practised in its kind's form, or the sheet's when the kind has none. The description is
// `title`, then the form of the exercises.
GeneratedWorksheet KindWorksheet(const ExerciseSpace& space, const std::string& title,
                                 WorksheetSettings layout, std::uint64_t seed);

}  // namespace tandrel::kinds
