/*
 * Tests DrawDivisor and DivisionStep. DrawDivisor picks a divisor for n from the numbers between
 * max(2, lo) and min(n, hi) that divide n (exact) or leave a remainder. DivisionStep fills a
 * Problem's numbers from a DividendList or from an earlier step. Probabilities are checked by
 * tallying many seeded draws. Equal picks are checked by running a second RandomSource with the
 * same seed beside the one the code uses.
 */
#include "generation/Division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Sampling.h"
#include "generation/Evaluation.h"
#include "generation/Primes.h"

namespace tandrel {
namespace {

using test_support::Tally;
using test_support::ValuesOf;

struct PickCase {
  const char* name;
  DivisionMode mode;
  std::int64_t n, lo, hi;
  std::map<std::int64_t, double> probabilities;
};

// The first position is drawn again when it comes out 0: with m candidates the smallest has
// probability 1/m², every other (m + 1)/m².
TEST(DrawDivisor, SmallestCandidateIsDrawnTwice) {
  // Exact 6 in 1..9 has candidates 2, 3 and 6, so m is 3: 2 comes out with 1/9 and the others with
  // 4/9 each. Remainder 12 in 10..99 has only 10 and 11, since 12 divides itself, giving 1/4 and
  // 3/4.
  const PickCase cases[] = {
      {"exact, 6, one digit",
       DivisionMode::Exact,
       6,
       1,
       9,
       {{2, 1.0 / 9}, {3, 4.0 / 9}, {6, 4.0 / 9}}},
      {"remainder, 12, two digits", DivisionMode::Remainder, 12, 10, 99, {{10, 0.25}, {11, 0.75}}},
      {"exact, 34, two digits", DivisionMode::Exact, 34, 10, 99, {{17, 0.25}, {34, 0.75}}},
      {"remainder, 6, one digit", DivisionMode::Remainder, 6, 1, 9, {{4, 0.25}, {5, 0.75}}},
  };
  const int draws = 40'000;
  for (const PickCase& c : cases) {
    const auto counts =
        Tally(draws, 23, [&](RandomSource& r) { return DrawDivisor(c.mode, c.n, c.lo, c.hi, r); });
    ASSERT_EQ(counts.size(), c.probabilities.size()) << c.name;
    for (const auto& [divisor, probability] : c.probabilities) {
      const auto found = counts.find(divisor);
      ASSERT_NE(found, counts.end()) << c.name << " " << divisor;
      EXPECT_NEAR(static_cast<double>(found->second) / draws, probability, 0.01)
          << c.name << " " << divisor;
    }
  }
}

TEST(DrawDivisor, WithoutCandidateTheDivisorIsOneAndNothingIsDrawn) {
  const struct {
    DivisionMode mode;
    std::int64_t n, lo, hi;
  } cases[] = {
      {DivisionMode::Exact, 121, 1, 9},       // no divisor from 2 to 9
      {DivisionMode::Remainder, 10, 10, 99},  // 10 divides itself
      {DivisionMode::Exact, 1, 1, 1},         // 6 ÷ 6 ÷ n
      {DivisionMode::Remainder, 2, 1, 2},    {static_cast<DivisionMode>(5), 12, 1, 9},
  };
  // Each case leaves no candidate: 121 has no divisor from 2 to 9, n = 1 makes the range from 2 to
  // 1 empty, 10 and 2 divide themselves, and a mode value outside the enumerators ends the same
  // way. The result is 1 and the source is left untouched.
  for (const auto& c : cases) {
    RandomSource random(1);
    EXPECT_EQ(DrawDivisor(c.mode, c.n, c.lo, c.hi, random), 1) << c.n;
    EXPECT_EQ(random.DrawCount(), 0u) << c.n;
  }
}

// Non-divisors are counted, not listed; the pick must equal the one from the explicit list.
TEST(DrawDivisor, CountedNonDivisorEqualsThePickFromTheFullList) {
  const struct {
    std::int64_t n, lo, hi;
  } cases[] = {{96, 1, 96},
               {360, 10, 99},
               {720720, 1000, 5000},
               {223092870, 1, 2000},
               {999999937, 999999900, 999999937}};
  for (const auto& c : cases) {
    std::vector<std::int64_t> list;
    // Lists the non-divisors by brute force over the same range DrawDivisor uses.
    for (std::int64_t j = std::max<std::int64_t>(2, c.lo); j <= std::min(c.n, c.hi); ++j) {
      if (c.n % j != 0) list.push_back(j);
    }
    RandomSource random(static_cast<std::uint64_t>(c.n));
    RandomSource twin(static_cast<std::uint64_t>(c.n));
    // The twin replays the pick rule by hand, one Below over the list size and a second when the
    // first gives 0. Equality therefore also shows that the counted pick consumes the same draws
    // as a listed one.
    for (int i = 0; i < 200; ++i) {
      std::uint64_t position = twin.Below(list.size());
      if (position == 0) position = twin.Below(list.size());
      ASSERT_EQ(DrawDivisor(DivisionMode::Remainder, c.n, c.lo, c.hi, random), list[position])
          << c.n;
    }
  }
}

TEST(DrawDivisor, EitherDrawsTheKindFirst) {
  RandomSource random(31);
  int exact = 0;
  for (int i = 0; i < 4000; ++i) {
    // For 8 in 1..9 the exact candidates are 2, 4 and 8 and the remainder ones are 3, 5, 6, 7 and
    // 9. One draw over all eight would give exact 3/8, so an even split shows the kind is chosen
    // before the candidate.
    const std::int64_t divisor = DrawDivisor(DivisionMode::Either, 8, 1, 9, random);
    ASSERT_GE(divisor, 2);
    exact += 8 % divisor == 0 ? 1 : 0;
  }
  EXPECT_NEAR(exact / 4000.0, 0.5, 0.03);
}

// Sets only the division fields and the operand count; everything else keeps the WorksheetSettings
// defaults.
WorksheetSettings DivisionSettings(int dividendDigits, int divisorDigits, DivisionMode mode,
                                   int operandCount = 2) {
  WorksheetSettings settings;
  settings.divide = true;
  settings.div.first = dividendDigits;
  settings.div.second = divisorDigits;
  settings.divMode = mode;
  settings.operandCount = operandCount;
  return settings;
}

std::set<std::int64_t> ExercisesOf(const WorksheetSettings& settings, const DividendList& list,
                                   int times) {
  // Packs dividend × 1000 + divisor into one key, which stays unambiguous only while divisors are
  // below 1000; ValuesOf keeps the distinct keys seen over the seeded draws.
  return ValuesOf(Tally(times, 37, [&](RandomSource& random) {
    Problem problem;
    problem[kFirstSign] = kDivide;
    DivisionStep(problem, Step::FirstTwo, settings, list, random);
    return FieldNumber(problem, kFirstNumber) * 1000 + FieldNumber(problem, kSecondNumber);
  }));
}

TEST(DivisionStep, OneDigitExercises) {
  const DividendList list = BuildDividendList(0, 1);
  // 4002 is 4 ÷ 2: each one-digit composite is paired with each of its divisors from 2 to itself.
  // The remainder set pairs each with its non-divisors, such as 9 with 2 and 4 to 8.
  EXPECT_EQ(ExercisesOf(DivisionSettings(1, 1, DivisionMode::Exact), list, 3000),
            (std::set<std::int64_t>{4002, 4004, 6002, 6003, 6006, 8002, 8004, 8008, 9003, 9009}));
  EXPECT_EQ(ExercisesOf(DivisionSettings(1, 1, DivisionMode::Remainder), list, 3000),
            (std::set<std::int64_t>{4003, 6004, 6005, 8003, 8005, 8006, 8007, 9002, 9004, 9005,
                                    9006, 9007, 9008}));
}

TEST(DivisionStep, DividendsWithoutASuitableDivisorAreDrawnAgain) {
  const struct {
    const char* name;
    int digits1, digits2;
    DivisionMode mode;
    std::int64_t excluded;  // a dividend of the list that can never stand
  } cases[] = {{"two by two digits with remainder", 2, 2, DivisionMode::Remainder, 10},
               {"three by one digit exact", 3, 1, DivisionMode::Exact, 121}};
  for (const auto& c : cases) {
    const auto settings = DivisionSettings(c.digits1, c.digits2, c.mode);
    const DividendList list = BuildDividendList(c.digits1 - 1, c.digits1);
    for (std::int64_t exercise : ExercisesOf(settings, list, 20'000)) {
      const std::int64_t dividend = exercise / 1000, divisor = exercise % 1000;
      ASSERT_NE(dividend, c.excluded) << c.name;
      ASSERT_GE(divisor, c.digits2 == 1 ? 2 : 10) << c.name;
      ASSERT_EQ(dividend % divisor == 0, c.mode == DivisionMode::Exact) << c.name;
    }
  }
}

TEST(DivisionStep, RandomDivisionAllowsAnyDivisorUpToTheDividend) {
  WorksheetSettings settings = DivisionSettings(0, 0, DivisionMode::Exact);
  settings.div.random = true;
  settings.div.randomDigits = 3;
  bool dividesItself = false;
  // With random digits the dividend comes from the composites below 1000, and the divisor may be
  // as large as the dividend itself.
  for (std::int64_t exercise : ExercisesOf(settings, BuildDividendList(0, 3), 5000)) {
    const std::int64_t dividend = exercise / 1000, divisor = exercise % 1000;
    ASSERT_TRUE(IsComposite(static_cast<std::uint64_t>(dividend))) << dividend;
    ASSERT_EQ(dividend % divisor, 0);
    dividesItself = dividesItself || dividend == divisor;
  }
  EXPECT_TRUE(dividesItself);
}

// Fills the first two numbers and their sign and makes the second sign a division, leaving the
// third number for DivisionStep.
Problem ThreeNumbers(const char* x, const char* firstSign, const char* y) {
  Problem problem;
  problem[kFirstNumber] = x;
  problem[kFirstSign] = firstSign;
  problem[kSecondNumber] = y;
  problem[kSecondSign] = kDivide;
  return problem;
}

TEST(DivisionStep, ThirdNumberDividesTheFirstStep) {
  WorksheetSettings random = DivisionSettings(0, 0, DivisionMode::Exact, 3);
  random.div.random = true;
  const auto thirds = [](const WorksheetSettings& settings, const char* x, const char* sign,
                         const char* y) {
    const DividendList unused = BuildDividendList(0, 1);
    return ValuesOf(Tally(3000, 41, [&](RandomSource& r) {
      Problem problem = ThreeNumbers(x, sign, y);
      DivisionStep(problem, Step::Third, settings, unused, r);
      return FieldNumber(problem, kThirdNumber);
    }));
  };
  // 4 × 6 is 24, whose divisors from 2 up are the expected set. 6 ÷ 6 is 1, which has no candidate
  // and gives 1. 8 ÷ 2 is 4, and the only one-digit non-divisor from 2 to 4 is 3.
  EXPECT_EQ(thirds(random, "4", kTimes, "6"), (std::set<std::int64_t>{2, 3, 4, 6, 8, 12, 24}));
  EXPECT_EQ(thirds(DivisionSettings(1, 1, DivisionMode::Exact, 3), "6", kDivide, "6"),
            (std::set<std::int64_t>{1}));
  EXPECT_EQ(thirds(DivisionSettings(1, 1, DivisionMode::Remainder, 3), "8", kDivide, "2"),
            (std::set<std::int64_t>{3}));
}

// A product's divisors come from the factorisations of its two factors; the draw must be the
// one a factorisation of the whole product gives.
TEST(DivisionStep, DivisorOfALargeProductMatchesTheDirectDraw) {
  WorksheetSettings settings = DivisionSettings(0, 0, DivisionMode::Exact, 3);
  settings.div.random = true;
  const DividendList unused = BuildDividendList(0, 1);
  const char* factors[][2] = {{"999999937", "999999929"}, {"735134400", "963761198"}, {"1", "1"}};
  for (const auto& pair : factors) {
    // Both products stay below the int64 limit of about 9.22e18. 1 × 1 has an empty candidate
    // range, so the twin draw must also give 1.
    const std::int64_t product = std::stoll(pair[0]) * std::stoll(pair[1]);
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
      RandomSource random(seed), twin(seed);
      Problem problem = ThreeNumbers(pair[0], kTimes, pair[1]);
      DivisionStep(problem, Step::Third, settings, unused, random);
      const std::int64_t divisor = FieldNumber(problem, kThirdNumber);
      ASSERT_EQ(divisor, DrawDivisor(DivisionMode::Exact, product, 1, product, twin));
      ASSERT_EQ(product % divisor, 0);
    }
  }
}

}  // namespace
}  // namespace tandrel
