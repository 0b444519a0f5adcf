// Any text read as a number: never a crash or undefined behaviour, never NaN, and a whole
// number written out reads back as itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generation/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = tandrel::ReadNumber(text);
  if (std::isnan(value)) __builtin_trap();
  const std::int64_t whole = tandrel::RoundHalfEven(value);
  if (tandrel::ReadWholeNumber(tandrel::Digits(whole)) != whole) __builtin_trap();
  (void)tandrel::ReadWholeNumber(text);
  return 0;
}
