/*
 * Reads the window's number boxes: the leaving check tests the raw number, while the value taken
 * at Start is first rounded half to even to a whole 16-bit number.
 */
#include "generation/BoxLimits.h"

#include <cstdint>
#include <limits>

#include "generation/NumberText.h"

namespace tandrel {

int ReadBoxNumber(std::string_view text) {
  // Example: "2.5" reads as 2 and "3.5" as 4.
  const std::int64_t value = RoundHalfEven(ReadNumber(text));
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return 0;
  }
  return static_cast<int>(value);
}

bool KeptOnLeaving(double number, const BoxLimit& limit) {
  return number > 0 && number <= limit.highest;
}

std::string TextOnLeaving(std::string_view text, const BoxLimit& limit) {
  return KeptOnLeaving(ReadNumber(text), limit) ? std::string(text) : Digits(limit.onLeaving);
}

// Negative values fall back too, though the window never lets them through.
int ValueAtStart(std::string_view text, const BoxLimit& limit) {
  const int value = ReadBoxNumber(text);
  // So "0.5" in the count box passes the leaving check, but rounds to 0 here and gives 100.
  return value < kLowestBoxValue || value > limit.highest ? limit.initial : value;
}

int ExerciseCount(std::string_view countText) {
  return ValueAtStart(TextOnLeaving(countText, kCountBox), kCountBox);
}

}  // namespace tandrel
