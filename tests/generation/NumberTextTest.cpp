#include "generation/NumberText.h"

#include <gtest/gtest.h>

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
  const ReadCase cases[] = {
      {"12abc", 12}, {"2.5", 2.5}, {" 1 2\t\n3", 123}, {"-5", -5},    {"+.5", 0.5},   {"1e2x", 100},
      {"1e", 1},     {"1e+", 1},   {"&H1F", 31},       {"&h1fz", 31}, {"&O17", 15},   {"&O19", 1},
      {"", 0},       {"abc", 0},   {"-", 0},           {".", 0},      {"3.5.1", 3.5}, {"007", 7},
  };
  for (const ReadCase& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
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
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(ReadWholeNumber, ReadsPlainDigitsExactlyAndOtherTextsAsRounded) {
  // 123456789012345678 has no exact double; the digits must not go through one.
  EXPECT_EQ(ReadWholeNumber("123456789012345678"), 123456789012345678);
  EXPECT_EQ(ReadWholeNumber("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ReadWholeNumber("3.5"), 4);
  EXPECT_EQ(ReadWholeNumber("12abc"), 12);
  EXPECT_EQ(ReadWholeNumber(""), 0);
  EXPECT_EQ(ReadWholeNumber("_"), 0);
}

}  // namespace
}  // namespace tandrel
