#pragma once

#include <array>
#include <string>

#include "generation/Exercise.h"

namespace tandrel::docx {

// An exercise as the Word writer lays it out: texts by place, so that the layout needs nothing
// of the typed exercise but this file.
struct DocxExercise {
  int operandCount = 2;
  // By place: 0, 1 and 2 the numbers, 3 the result. A blank place holds an empty text.
  std::array<std::string, 4> places;
  std::array<bool, 4> blank{};
  std::array<std::string, 2> signs;  // between the numbers; the second only for three numbers
  std::string answer;                // what the exercise's blank stands for; may be empty
  // A comparison: the circle stands in the "=" column, the answer is its relation.
  bool relationBlank = false;
  std::string equals = "=";  // "≈" before a rounded value
  bool stepLines = false;    // the line ends with the numbers: step lines follow
  // The brackets printed beside a blank number: before it and after it.
  std::string blankOpening;
  std::string blankClosing;
};

inline constexpr int kResultIndex = 3;

DocxExercise ReadExercise(const Exercise& exercise);

// The two steps a mixed exercise is worked in, each an exercise of two numbers: the value passed
// from the first to the second is a blank in both.
std::array<DocxExercise, 2> ReadWorkedSteps(const Exercise& exercise);

}  // namespace tandrel::docx
