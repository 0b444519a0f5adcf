/*
 * Checks exact numbers end to end: parsing whole, decimal, fractional, mixed (with 又) and
 * percentage texts, and writing them back in the same kind. It also covers working Apply steps
 * exactly, comparing by value, rounding half up, rewriting in other forms, and refusing results
 * outside the 64-bit range. Every test reads its inputs through N, so a text that fails to parse
 * is reported without stopping the run. The expectations pin both the rendered text and the value,
 * because a number keeps how it was written (such as trailing zeros) apart from its reduced value.
 */
#include "generation/ExactArithmetic.h"
#include "generation/ExactNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tandrel {
namespace {

// Reports a parse failure with its reason as a non-fatal expectation, then returns a default
// ExactNumber so the calling test goes on with its other cases.
ExactNumber N(const char* text) {
  const Result<ExactNumber> number = ParseExactNumber(text);
  EXPECT_TRUE(number.ok()) << text << ": " << (number.ok() ? "" : number.reason());
  return number.ok() ? *number : ExactNumber{};
}

TEST(ExactArithmetic, ReadsAndWritesEveryKindOfNumber) {
  struct Case {
    const char* text;
    const char* written;
    std::int64_t numerator;
    std::int64_t denominator;
  };
  // The written form keeps the kind and places but reduces fractions. "3.50" stays "3.50" with
  // value 7/2, "6/8" becomes "3/4", "2又4/6" becomes "2又2/3" = 8/3, and "4/2" stays a fraction
  // "2/1".
  const Case cases[] = {
      {"12", "12", 12, 1},     {"3.50", "3.50", 7, 2},     {"0.05", "0.05", 1, 20},
      {"6/8", "3/4", 3, 4},    {"1又1/2", "1又1/2", 3, 2}, {"2又4/6", "2又2/3", 8, 3},
      {"25%", "25%", 1, 4},    {"12.5%", "12.5%", 1, 8},   {"150%", "150%", 3, 2},
      {"-0.5", "-0.5", -1, 2}, {"4/2", "2/1", 2, 1},
  };
  for (const Case& c : cases) {
    const ExactNumber number = N(c.text);
    EXPECT_EQ(NumberText(number), c.written) << c.text;
    EXPECT_EQ(ValueOf(number), (Rational{c.numerator, c.denominator})) << c.text;
  }
  // The refused texts include a dot with no digit on one side, a fraction missing a part or with
  // denominator 0, a non-numeric percentage, and a mixed number whose fraction holds a decimal.
  for (const char* bad : {"", "1.", ".5", "3/", "/4", "1又", "3/0", "a%", "1又1.5/2"}) {
    EXPECT_FALSE(ParseExactNumber(bad).ok()) << bad;
  }
}

TEST(ExactArithmetic, WorksStepsExactlyInTheWayTheNumbersAreWritten) {
  struct Case {
    const char* left;
    Sign sign;
    const char* right;
    const char* result;  // as Apply writes it
    const char* simplest;
  };
  // A result keeps the kind of its operands. Decimals add to the larger count of places ("3.75" +
  // "1.25" = "5.00") and multiply to the sum of places (0.25 × 0.4 has 2 + 1 = 3, so "0.100").
  // Division gives a fraction ("3/1"), and so does mixing a decimal with a fraction. Simplest then
  // drops trailing zeros and a denominator of 1.
  const Case cases[] = {
      {"0.1", Sign::Plus, "0.2", "0.3", "0.3"},  // no binary rounding
      {"3.75", Sign::Plus, "1.25", "5.00", "5"},    {"10", Sign::Minus, "3.6", "6.4", "6.4"},
      {"0.25", Sign::Times, "0.4", "0.100", "0.1"}, {"1.2", Sign::Times, "3", "3.6", "3.6"},
      {"7.5", Sign::Divide, "2.5", "3/1", "3"},     {"1", Sign::Divide, "8", "1/8", "1/8"},
      {"1/6", Sign::Plus, "1/3", "1/2", "1/2"},     {"3/4", Sign::Minus, "1/4", "1/2", "1/2"},
      {"2/3", Sign::Times, "9/4", "3/2", "3/2"},    {"5/6", Sign::Divide, "5/12", "2/1", "2"},
      {"0.5", Sign::Plus, "1/4", "3/4", "3/4"},     {"12", Sign::Ratio, "18", "2/3", "2/3"},
      {"1/2", Sign::Minus, "3/4", "-1/4", "-1/4"},
  };
  for (const Case& c : cases) {
    const Result<ExactNumber> result = Apply(c.sign, N(c.left), N(c.right));
    ASSERT_TRUE(result.ok()) << c.left << SignText(c.sign) << c.right;
    EXPECT_EQ(NumberText(*result), c.result) << c.left << SignText(c.sign) << c.right;
    EXPECT_EQ(NumberText(Simplest(*result)), c.simplest) << c.left << SignText(c.sign) << c.right;
  }
  // With true, Simplest writes a terminating value as a decimal (3/4 = 0.75) and keeps a recurring
  // one (1/3) as a fraction.
  EXPECT_EQ(NumberText(Simplest(N("3/4"), true)), "0.75");
  EXPECT_EQ(NumberText(Simplest(N("1/3"), true)), "1/3");
}

TEST(ExactArithmetic, ComparesValuesNotWritings) {
  EXPECT_EQ(Compare(N("0.50"), N("1/2")), 0);
  EXPECT_EQ(Compare(N("50%"), N("0.5")), 0);
  // 2/3 = 0.666… lies below 0.67, and −1/2 = −0.5 lies above −0.6.
  EXPECT_EQ(Compare(N("2/3"), N("0.67")), -1);
  EXPECT_EQ(Compare(N("1又1/3"), N("4/3")), 0);
  EXPECT_EQ(Compare(N("-1/2"), N("-0.6")), 1);
}

TEST(ExactArithmetic, RoundsHalfUpKeepingThePlaces) {
  struct Case {
    const char* value;
    int places;
    const char* rounded;
  };
  // Halves go away from zero ("-2.5" → "-3"), and the requested places are always written ("9.96"
  // → "10.0", "7" → "7.0"). Fractions round from their exact value (1/8 = 0.125 → "0.13").
  const Case cases[] = {
      {"2.345", 2, "2.35"}, {"2.344", 2, "2.34"}, {"2.5", 0, "3"},      {"3.5", 0, "4"},
      {"2.495", 2, "2.50"}, {"9.96", 1, "10.0"},  {"1/3", 2, "0.33"},   {"2/3", 2, "0.67"},
      {"-2.5", 0, "-3"},    {"1/8", 2, "0.13"},   {"0.045", 2, "0.05"}, {"7", 1, "7.0"},
  };
  for (const Case& c : cases) {
    const Result<ExactNumber> rounded = RoundHalfUp(N(c.value), c.places);
    ASSERT_TRUE(rounded.ok()) << c.value;
    EXPECT_EQ(NumberText(*rounded), c.rounded) << c.value << " to " << c.places;
  }
  EXPECT_FALSE(RoundHalfUp(N("1.5"), 19).ok());
}

TEST(ExactArithmetic, WritesMixedNumbersPercentagesRatiosAndRecurringDecimals) {
  struct Case {
    const char* value;
    Writing writing;
    const char* written;
  };
  const Case cases[] = {
      {"7/2", Writing::Mixed, "3又1/2"},      {"3/4", Writing::Mixed, "3/4"},
      {"-7/2", Writing::Mixed, "-3又1/2"},    {"2", Writing::Mixed, "2"},
      {"0.25", Writing::Percent, "25%"},      {"0.125", Writing::Percent, "12.5%"},
      {"3/8", Writing::Percent, "37.5%"},     {"1.2", Writing::Percent, "120%"},
      {"2/3", Writing::Ratio, "2∶3"},         {"1/3", Writing::Recurring, "0.333…"},
      {"1/6", Writing::Recurring, "0.1666…"}, {"5/11", Writing::Recurring, "0.4545…"},
      {"10/3", Writing::Recurring, "3.333…"}, {"1/7", Writing::Recurring, "0.142857142857…"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(Written(N(c.value), c.writing)), c.written) << c.value;
  }
  const MixedParts parts = MixedPartsOf(N("23/5"));
  EXPECT_EQ(parts.whole, 4);
  EXPECT_EQ(parts.numerator, 3);
  EXPECT_EQ(parts.denominator, 5);
  EXPECT_FALSE(RecurringOf(N("1/8")).has_value());      // ends: 0.125
  EXPECT_FALSE(RecurringOf(N("1/17"), 6).has_value());  // a period of 16 digits
}

TEST(ExactArithmetic, ConvertsOnlyWhereTheValueAllows) {
  EXPECT_EQ(NumberText(*AsFraction(N("0.75"))), "3/4");
  EXPECT_EQ(NumberText(*AsFraction(N("40%"))), "2/5");
  EXPECT_EQ(NumberText(*AsDecimal(N("7/8"))), "0.875");
  EXPECT_EQ(NumberText(*AsDecimal(N("3/2"))), "1.5");
  EXPECT_FALSE(AsDecimal(N("2/3")).has_value());
  EXPECT_EQ(DecimalPlacesOf(N("1/40")), 3);
  EXPECT_EQ(DecimalPlacesOf(N("1/6")), std::nullopt);
}

TEST(ExactArithmetic, RefusesWhatLeavesTheRangeOrDividesByZero) {
  const ExactNumber largest = ExactNumber::Whole(std::numeric_limits<std::int64_t>::max());
  const ExactNumber big = *MakeFraction(1, std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(Apply(Sign::Plus, largest, ExactNumber::Whole(1)).ok());
  EXPECT_FALSE(Apply(Sign::Times, largest, ExactNumber::Whole(2)).ok());
  // The two denominators are coprime, so 1/max + 1/(max − 1) needs the denominator max × (max −
  // 1), which exceeds int64.
  EXPECT_FALSE(
      Apply(Sign::Plus, big, *MakeFraction(1, std::numeric_limits<std::int64_t>::max() - 1)).ok());
  EXPECT_FALSE(Apply(Sign::Divide, N("3/4"), N("0")).ok());
  EXPECT_FALSE(Apply(Sign::Times, *MakeDecimal(1, 10), *MakeDecimal(1, 9)).ok());  // 19 places
  // Reducing first keeps a large but representable result: (2^62/3) × (3/2^61) = 2.
  const ExactNumber third = *MakeFraction(std::int64_t{1} << 62, 3);
  // Multiplying the numerators first would need 2^62 × 3, past int64, so this passes only if
  // common factors are cancelled before the product is formed.
  const Result<ExactNumber> product =
      Apply(Sign::Times, third, *MakeFraction(3, std::int64_t{1} << 61));
  ASSERT_TRUE(product.ok());
  EXPECT_EQ(NumberText(Simplest(*product)), "2");
}

}  // namespace
}  // namespace tandrel
