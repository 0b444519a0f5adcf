#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

// Reads a text as a number the way every number box, table field and setting is read:
// blanks, tabs and line feeds anywhere are skipped; then the leading numeric part is taken
// (sign, digits, fraction, exponent) and reading stops at the first character that cannot
// continue it. "&H" and "&O" introduce hexadecimal and octal integers. No number reads as 0.
double ReadNumber(std::string_view text);

// The number of a text as an integer, as ReadNumber and RoundHalfEven give it; a text of
// plain decimal digits is read exactly, also beyond the 53 bits of a double.
std::int64_t ReadWholeNumber(std::string_view text);

// The nearest integer, a half going to the even neighbour; saturates at the int64 range.
std::int64_t RoundHalfEven(double value);

// The shortest text that reads back as `value`: its fewest significant digits, written with a
// decimal exponent ("1e+20", "1.5e-07") where that is shorter than without ("0.25", "-3.5"),
// without where both are as long; "inf", "-inf" and "nan" for values that are not numbers.
std::string ShortestText(double value);

// The decimal digits of `value`, with a leading "-" when negative and no blank.
std::string Digits(std::int64_t value);

}  // namespace tandrel
