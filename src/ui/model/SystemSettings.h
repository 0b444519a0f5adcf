#pragma once

#include <QString>

#include <string_view>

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

// SystemSet.ini in `programFolder`.
QString SystemSettingsPath(const QString& programFolder);

// The bounds that section "Set" of a settings file's text gives (see ProfileValue).
SystemSettings SystemSettingsFromText(std::string_view contents);

// Reads section "Set" of the file: only a regular file, and only its first 64 KiB. Never
// creates or writes it.
SystemSettings ReadSystemSettings(const QString& iniPath);

}  // namespace tandrel
