#pragma once

#include <QString>

#include <string_view>

namespace tandrel {

// The digit bounds read once at start-up from SystemSet.ini beside the program. Every value
// is 1 to 9; anything else, a missing file, section, key or an empty value gives 3.
struct SystemSettings {
  int mulRandomDigits = 3;  // "Mul": random multiplication, and the digit in its caption
  int mulDigits1Bound = 3;  // "Mul1": upper end of MulDigits1Spin
  int mulDigits2Bound = 3;  // "Mul2": upper end of MulDigits2Spin
  int divRandomDigits = 3;  // "Div": random division, and the digit in its caption
  int divDigits1Bound = 3;  // "Div1": upper end of DivDigits1Spin
  int divDigits2Bound = 3;  // "Div2": upper end of DivDigits2Spin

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
