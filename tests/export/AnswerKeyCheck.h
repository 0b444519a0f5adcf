#pragma once

#include <array>
#include <string>
#include <vector>

#include "generation/Generation.h"

// What the answer keys of the text file and of the workbook must satisfy, checked on
// worksheets drawn by the real generator.
namespace tandrel::answerkey {

struct GeneratedCase {
  std::string name;
  GeneratedWorksheet worksheet;
};

// Every blank mode (calculation, first, second, third number, random) for two numbers with
// all four operations and remainders, and for three numbers with mixed operations, where
// "a ＋ b × c" is worked out from its product.
std::vector<GeneratedCase> GeneratedCases(ExportKind kind, int perRow, bool vertical);

// Fields 0 to 6 of an exercise as an answer key shows it, the filled blank included.
using ShownFields = std::array<std::string, 7>;

// Expects that `shown` is exercise `index` of `worksheet` with exactly its blank filled in,
// that `markedField` is the blank's field, and that the filled exercise is arithmetically
// right (quotient and remainder for a division that does not come out even). Exercises that
// overflowed are compared but not worked out.
void ExpectAnsweredExercise(const GeneratedWorksheet& worksheet, int index,
                            const ShownFields& shown, int markedField);

}  // namespace tandrel::answerkey
