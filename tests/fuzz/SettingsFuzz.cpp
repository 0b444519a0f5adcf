// Any settings file: the reader gives six digit bounds from 1 to 9 and values that fit the
// profile call's buffer, without a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/model/ProfileText.h"
#include "ui/model/SystemSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tandrel::SystemSettings settings = tandrel::SystemSettingsFromText(text);
  for (const int bound : {settings.mul.randomDigits, settings.mul.first, settings.mul.second,
                          settings.div.randomDigits, settings.div.first, settings.div.second}) {
    if (bound < 1 || bound > 9) __builtin_trap();
  }
  if (const auto value = tandrel::ProfileValue(text, "Set", "Mul"); value && value->size() > 199) {
    __builtin_trap();
  }
  return 0;
}
