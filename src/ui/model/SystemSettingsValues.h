#pragma once

#include "generation/DigitChoice.h"

namespace tandrel {

// The digit bounds read once at start-up from SystemSet.ini beside the program. Every value
// is 1 to 9; anything else, a missing file, section, key or an empty value gives 3.
struct SystemSettings {
  // randomDigits: "Mul" / "Div", random exercises and the digit in their caption;
  // first, second: "Mul1", "Mul2" / "Div1", "Div2", the upper ends of the two digit spins.
  DigitChoice mul{.randomDigits = 3, .first = 3, .second = 3};
  DigitChoice div{.randomDigits = 3, .first = 3, .second = 3};

  bool operator==(const SystemSettings&) const = default;
};

}  // namespace tandrel
