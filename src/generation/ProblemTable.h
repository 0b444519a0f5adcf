#pragma once

#include <array>
#include <string>
#include <vector>

namespace tandrel {

// Every exercise travels from the generators to the writers as eight texts, addressed by
// index because the writers lay them out by position.
enum Field : int {
  kFirstNumber = 0,
  kFirstSign = 1,
  kSecondNumber = 2,
  kSecondSign = 3,
  kThirdNumber = 4,
  kEquals = 5,
  kResult = 6,
  kReorderMarker = 7,
};
inline constexpr int kFieldCount = 8;

// The field of a number or of the result by its place in the exercise: 0, 1 and 2 for the
// numbers, 3 for the result (the fields between them hold the signs and "=").
constexpr Field PlaceField(int place) { return static_cast<Field>(2 * place); }

// The numbers a generator draws for one sign of an exercise: the first two numbers at the first
// sign, the third number at the second sign (exercises of three numbers only).
enum class Step { FirstTwo, Third };

// The longest text of each field over a worksheet, addressed by Field.
using FieldWidths = std::array<double, kFieldCount>;

struct Problem {
  std::array<std::string, kFieldCount> fields;

  std::string& operator[](int field) { return fields[static_cast<std::size_t>(field)]; }
  const std::string& operator[](int field) const { return fields[static_cast<std::size_t>(field)]; }
  bool operator==(const Problem&) const = default;
};

using ProblemTable = std::vector<Problem>;

// Signs and markers, UTF-8 encoded; each stands for exactly one character.
inline constexpr const char* kPlus = "＋";   // U+FF0B
inline constexpr const char* kMinus = "－";  // U+FF0D
inline constexpr const char* kTimes = "×";   // U+00D7
inline constexpr const char* kDivide = "÷";  // U+00F7
inline constexpr const char* kBlankMarker = "_";
inline constexpr const char* kRemainderSeparator = "...";
inline constexpr const char* kOverflowMarker = "*";

}  // namespace tandrel
