/*
 * Checks how multiplication factors are drawn. Fixed-length factors cover exactly the numbers with
 * that many digits, and random-length factors pick a digit count first and so favour short
 * factors. A multiplication step fills the number fields with the configured digit counts. The
 * Sampling helpers tally draws from a seeded RandomSource.
 */
#include "generation/Multiplication.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "Sampling.h"
#include "generation/Evaluation.h"

namespace tandrel {
namespace {

using test_support::Range;
using test_support::Tally;
using test_support::ValuesOf;

TEST(Multiplication, FixedLengthFactorsHaveExactlyTheirDigits) {
  EXPECT_EQ(ValuesOf(Tally(2000, 1, [](RandomSource& r) { return FixedLengthFactor(1, r); })),
            Range(1, 9));
  EXPECT_EQ(ValuesOf(Tally(5000, 1, [](RandomSource& r) { return FixedLengthFactor(2, r); })),
            Range(10, 99));
  for (int digits : {3, 9}) {
    // Three and nine digits are too many values to list, so only the bounds are checked. Every
    // draw lies in [10^(d−1), 10^d), and the smallest and largest come within a tenth of the
    // range's edges.
    const auto counts =
        Tally(5000, 2, [&](RandomSource& r) { return FixedLengthFactor(digits, r); });
    const std::int64_t lowest = digits == 3 ? 100 : 100'000'000;
    EXPECT_GE(counts.begin()->first, lowest);
    EXPECT_LT(counts.rbegin()->first, lowest * 10);
    // Spread over the whole range, not clustered.
    EXPECT_LT(counts.begin()->first, lowest + lowest / 10);
    EXPECT_GT(counts.rbegin()->first, lowest * 10 - lowest / 10);
  }
}

// Each digit count is equally likely, then the factor is uniform below 10^count: with the
// bound 3, P(one digit) = 1/3 + 1/3 · 9/99 + 1/3 · 9/999 and P(at most two) = 2/3 + 1/3 · 99/999.
TEST(Multiplication, RandomLengthFactorsFavourShortFactors) {
  RandomSource random(21);
  const int draws = 40'000;
  int oneDigit = 0, atMostTwo = 0;
  for (int i = 0; i < draws; ++i) {
    const auto before = random.DrawCount();
    const std::int64_t factor = RandomLengthFactor(3, random);
    // Each call consumes exactly two draws, one for the digit count and one for the value.
    ASSERT_EQ(random.DrawCount() - before, 2u);
    ASSERT_TRUE(factor >= 1 && factor <= 999);
    oneDigit += factor <= 9 ? 1 : 0;
    atMostTwo += factor <= 99 ? 1 : 0;
  }
  // With bound 3, the terms 1/3 · 9/99 and 1/3 · 9/999 are 3/99 and 3/999, so about 0.367 of
  // factors have one digit. About 2/3 + 33/999 ≈ 0.700 have at most two.
  EXPECT_NEAR(static_cast<double>(oneDigit) / draws, 1.0 / 3 + 3.0 / 99 + 3.0 / 999, 0.01);
  EXPECT_NEAR(static_cast<double>(atMostTwo) / draws, 2.0 / 3 + 33.0 / 999, 0.01);
  EXPECT_EQ(ValuesOf(Tally(2000, 4, [](RandomSource& r) { return RandomLengthFactor(1, r); })),
            Range(1, 9));
}

TEST(Multiplication, StepUsesTheDigitsOfEachFactor) {
  WorksheetSettings settings;
  settings.mul.first = 2;
  settings.mul.second = 1;
  RandomSource random(6);
  for (int i = 0; i < 500; ++i) {
    Problem problem;
    problem[kFirstSign] = kTimes;
    problem[kSecondSign] = kTimes;
    // Both signs are times. The first step fills the first two numbers and the third step the
    // last, with the second and third taking the second setting's one digit and never 0.
    MultiplicationStep(problem, Step::FirstTwo, settings, random);
    MultiplicationStep(problem, Step::Third, settings, random);
    EXPECT_EQ(problem[kFirstNumber].size(), 2u);
    EXPECT_EQ(problem[kSecondNumber].size(), 1u);
    EXPECT_EQ(problem[kThirdNumber].size(), 1u);
    EXPECT_NE(problem[kSecondNumber], "0");
    EXPECT_NE(problem[kThirdNumber], "0");
  }
}

}  // namespace
}  // namespace tandrel
