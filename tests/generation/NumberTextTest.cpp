/*
 * Checks the number-text helpers. ReadNumber takes a text's leading number, skipping whitespace
 * between digits and reading &H hex and &O octal, and saturates to zero or infinity beyond a
 * double. ShortestText writes the fewest digits that read back. RoundHalfEven sends halves to the
 * even neighbour and clamps to int64. ReadWholeNumber keeps plain digit strings exact.
 */
#include "generation/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tandrel {
namespace {

struct ReadCase {
  const char* text;
  double value;
};

TEST(ReadNumber, TakesTheLeadingNumberOfAText) {
  // Reading stops where the text can no longer continue a number. "1e" and "1e+" read as 1 since
  // the exponent has no digits, "&O19" reads 1 since 9 is not octal, and "3.5.1" stops at the
  // second dot. A text with no digits reads as 0.
  const ReadCase cases[] = {
      {"12abc", 12}, {"2.5", 2.5}, {" 1 2\t\n3", 123}, {"-5", -5},    {"+.5", 0.5},   {"1e2x", 100},
      {"1e", 1},     {"1e+", 1},   {"&H1F", 31},       {"&h1fz", 31}, {"&O17", 15},   {"&O19", 1},
      {"", 0},       {"abc", 0},   {"-", 0},           {".", 0},      {"3.5.1", 3.5}, {"007", 7},
  };
  for (const ReadCase& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

// Beyond a double's range a number is either too small (0) or too large (infinite), whichever
// way its digits and exponent put it.
TEST(ReadNumber, NumbersBeyondADoubleAreZeroOrInfinite) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::string tinyFraction = "0." + std::string(400, '0') + "1";
  const std::string hugeInteger = "1" + std::string(400, '0');
  const std::string scaledDown = hugeInteger + "e-390";
  const std::string scaledFarDown = hugeInteger + "e-800";
  // scaledDown is 10^400 × 10^−390 = 1e10, so digits and exponent must be combined before either
  // overflows. With e−800 the value is 10^−400 and becomes 0. Exponents longer than any integer
  // type still give 0 or infinity.
  const ReadCase cases[] = {
      {"1e-400", 0},
      {"-1e-400", 0},
      {"1e400", infinity},
      {"-1e400", -infinity},
      {tinyFraction.c_str(), 0},
      {hugeInteger.c_str(), infinity},
      {scaledDown.c_str(), 1e10},
      {scaledFarDown.c_str(), 0},
      {"0.0001e99999999999999999999", infinity},
      {"123e-99999999999999999999", 0},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
}

// The shortest text that reads back as the same double, with an exponent only where that is
// shorter; the same bytes whichever standard library formats it.
TEST(ShortestText, WritesTheFewestDigitsThatReadBack) {
  // 0.001 is written plainly, but 0.0001 is shorter as "1e-04". The exponent carries a sign and at
  // least two digits.
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.25, "0.25"},
      {-3.5, "-3.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {1.5e-7, "1.5e-07"},
      {1e20, "1e+20"},
      {123456.75, "123456.75"},
      {1234567890123456768.0, "1234567890123456768"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {0.0, "0"},
      {-infinity, "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
    if (std::isfinite(c.value)) {
      // Every finite expected text must read back as exactly the same double.
      EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
    }
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    std::int64_t rounded;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-2.5, -2},
               {-3.5, -4},
               {0.49, 0},
               {0.51, 1},
               {-0.51, -1},
               {1e300, std::numeric_limits<std::int64_t>::max()},
               {-1e300, std::numeric_limits<std::int64_t>::min()}};
  // Values beyond int64, such as ±1e300, clamp to its limits.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(ReadWholeNumber, ReadsPlainDigitsExactlyAndOtherTextsAsRounded) {
  // 123456789012345678 has no exact double; the digits must not go through one.
  EXPECT_EQ(ReadWholeNumber("123456789012345678"), 123456789012345678);
  EXPECT_EQ(ReadWholeNumber("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // Texts that are not plain digits go through the double reading and are rounded: "3.5" gives 4,
  // and "12abc" reads its leading 12.
  EXPECT_EQ(ReadWholeNumber("3.5"), 4);
  EXPECT_EQ(ReadWholeNumber("12abc"), 12);
  EXPECT_EQ(ReadWholeNumber(""), 0);
  EXPECT_EQ(ReadWholeNumber("_"), 0);
}

}  // namespace
}  // namespace tandrel
