#pragma once

#include <array>
#include <string>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel {

// The generators' drawing buffer: one exercise as the texts of its line while its numbers are
// drawn, addressed by RowPart, plus a marker field. The driver hands the writers typed
// Exercises (Exercise.h); nothing outside src/generation reads this buffer.

// Field 7 holds kOverflowMarker while a mixed exercise is held in computation order.
inline constexpr int kReorderMarker = 7;
inline constexpr int kFieldCount = 8;

// The field of a number or of the result by its place in the exercise: 0, 1 and 2 for the
// numbers, 3 for the result (the fields between them hold the signs and "=").
constexpr int PlaceField(int place) { return 2 * place; }

// The numbers a generator draws for one sign of an exercise: the first two numbers at the first
// sign, the third number at the second sign (exercises of three numbers only).
enum class Step { FirstTwo, Third };

struct Problem {
  std::array<std::string, kFieldCount> fields;

  std::string& operator[](int field) { return fields[static_cast<std::size_t>(field)]; }
  const std::string& operator[](int field) const { return fields[static_cast<std::size_t>(field)]; }
  bool operator==(const Problem&) const = default;
};

using ProblemTable = std::vector<Problem>;

// Markers of the buffer, one character each.
inline constexpr const char* kBlankMarker = "_";
inline constexpr const char* kOverflowMarker = "*";

}  // namespace tandrel
