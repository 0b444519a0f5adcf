#pragma once

#include <string>
#include <vector>

#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// A kind's rules as a teacher reads them, parts separated by "；": how many numbers, each
// number's values, the operations with their carrying, borrowing or remainder, the ranges of
// the results, then the form and the blank. "两个数：9；2~9；进位加法；口算".
std::string RulesInWords(const ExerciseKind& kind);

// One line per part of a preset.
std::string RulesInWords(const std::vector<ExerciseKind>& parts);

}  // namespace tandrel::kinds
