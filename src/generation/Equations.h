#pragma once

#include <string>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel {

// Equations (解方程, 解比例) as the textbook writes and solves them. The unknown prints as "x";
// a number times the unknown, or times a bracket holding it, drops its sign: "3x", "3(x＋2)";
// a proportion's terms stand either side of kRatio.

inline constexpr const char* kUnknown = "x";

// "3x＋5＝20", "3∶4＝x∶12".
std::string EquationText(const Exercise& exercise);

// "x＝5": what the answer key gives.
std::string SolutionText(const Exercise& exercise);

// The solution as written under "解：", one line per step, ending in the solution. A linear
// equation undoes its outermost step by the properties of equality, both sides alike, then
// writes what is left: "3x＋5－5＝20－5", "3x＝15", "3x÷3＝15÷3", "x＝5". An unknown that is
// taken away or divided by first moves to the other side: "20－x＋x＝9＋x", "9＋x＝20", …
// A proportion multiplies its outer and inner terms: "4x＝3×12", "x＝3×12÷4", "x＝9".
std::vector<std::string> SolvingLines(const Exercise& exercise);

// Where the unknown of a linear equation may stand: in the step worked first of three numbers
// (3x＋5, 3(x＋2)), either number of two. Outside it, the equation would need its other step
// worked out first, which these equations never ask.
bool UnknownWorkedFirst(const Exercise& exercise);

}  // namespace tandrel
