#pragma once

#include <string>

namespace tandrel {

// The most digits a number of a multiplication or a division may have: the settings file's
// bounds and a sheet template's digit counts stay within 1 to this.
inline constexpr int kMaxDigits = 9;

// How many digits the two numbers of a multiplication or a division have: 1 to `randomDigits`
// digits each when `random`, otherwise exactly `first` and `second` digits.
struct DigitChoice {
  bool random = false;
  int randomDigits = 3;
  int first = 0;
  int second = 0;

  bool operator==(const DigitChoice&) const = default;
};

// The same choice as the window shows it: the two digit boxes as typed, the random box, and
// the digit the settings file gives random exercises.
struct DigitBoxes {
  std::string first = "1";   // MulDigits1Box / DivDigits1Box
  std::string second = "1";  // MulDigits2Box / DivDigits2Box
  bool random = false;       // MulRandomCheck / DivRandomCheck
  int randomDigits = 3;      // from the settings file
};

}  // namespace tandrel
