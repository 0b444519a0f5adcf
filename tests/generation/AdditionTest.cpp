/*
 * Checks how an addend is drawn under each carry rule and how AdditionStep fills in the numbers of
 * an addition problem. Each table case runs a draw many times through Tally and compares the set
 * of values seen, so a value that never comes or one that should not come fails the case. The
 * counted pick is also compared with an explicit candidate list drawn through a twin random source
 * with the same seed. The spread of carry candidates is checked against an even share.
 */
#include "generation/Addition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Sampling.h"
#include "generation/Evaluation.h"

namespace tandrel {
namespace {

using test_support::Range;
using test_support::Tally;
using test_support::ValuesOf;
using test_support::WithUnits;

// base, cap and low go to DrawAddend as they stand; values is the exact set the draws must
// produce, so a missing value or an extra one fails.
struct AddendCase {
  const char* name;
  CarryMode mode;
  std::int64_t base, cap, low;
  std::set<std::int64_t> values;
};

TEST(DrawAddend, GivesExactlyTheCandidatesOfItsCarryRule) {
  // No carry after 38: units 8 leave only units digit 1 for the addend, and 38 + 61 = 99 is the
  // last sum within 100, giving 1, 11, …, 61. After 29 any digit carries, so the result is 0.
  // After 12 with cap 15 a carry needs 12 + 8 = 20, which is past the cap, and the draws give 0, 1
  // and 2 instead.
  const AddendCase cases[] = {
      {"no carry after 38", CarryMode::NoCarry, 38, 100, 1, {1, 11, 21, 31, 41, 51, 61}},
      {"no carry after a 9", CarryMode::NoCarry, 29, 100, 1, {0}},
      {"carry after 47", CarryMode::Carry, 47, 100, 1, WithUnits(3, 53, 3, 9)},
      {"carry after 30 allows any units digit", CarryMode::Carry, 30, 100, 1,
       WithUnits(1, 69, 1, 9)},
      {"carry impossible below the limit", CarryMode::Carry, 12, 15, 1, {0, 1, 2}},
      {"random carry", CarryMode::RandomCarry, 5, 20, 1, Range(1, 15)},
      {"one digit", CarryMode::OneDigit, 70, 20, 1, Range(1, 9)},
      {"random carry after 4 x 9", CarryMode::RandomCarry, 36, 56, 36, Range(36, 55)},
      {"no carry after 6 x 5", CarryMode::NoCarry, 30, 50, 30, WithUnits(1, 19, 1, 9)},
      {"unknown mode", static_cast<CarryMode>(7), 5, 20, 1, {0}},
  };
  for (const AddendCase& c : cases) {
    const auto counts = Tally(3000, 11, [&](RandomSource& random) {
      const auto before = random.DrawCount();
      const std::int64_t addend = DrawAddend(c.mode, c.base, c.cap, c.low, random);
      // Enum values up to 3 must consume exactly one draw, even when the result is a fallback such
      // as 0; any other value, like the unknown 7, must consume none.
      const auto expectedDraws = static_cast<int>(c.mode) <= 3 ? 1u : 0u;
      EXPECT_EQ(random.DrawCount() - before, expectedDraws) << c.name;
      return addend;
    });
    EXPECT_EQ(ValuesOf(counts), c.values) << c.name;
  }
}

// The candidates are counted per tens value; this compares the pick with an explicit list
// built the long way, position for position.
TEST(DrawAddend, CountedPickEqualsThePickFromTheFullList) {
  for (CarryMode mode : {CarryMode::NoCarry, CarryMode::Carry}) {
    for (std::int64_t base = 0; base <= 120; base += 7) {
      for (std::int64_t cap : {base + 1, base + 9, base + 20, base + 100, std::int64_t{100}}) {
        const std::int64_t units = base % 10;
        std::vector<std::int64_t> list;
        // Tens offsets run up to the difference of the tens digits of cap and base, one fewer for
        // a carry because it brings its own ten. Carry after 47 within 100: tens 0 to 5 and units
        // 3 to 9, and 47 + 53 = 100 stops the last ten at 53, giving 5 × 7 + 1 = 36 candidates.
        const std::int64_t lastTens = cap / 10 - base / 10 - (mode == CarryMode::Carry ? 1 : 0);
        // A carry needs the units to reach 10, so the addend's units start at 10 − units; a base
        // ending in 0 cannot carry in the units, and any digit from 1 is taken.
        const std::int64_t firstK = mode == CarryMode::NoCarry ? 1 : (units == 0 ? 1 : 10 - units);
        // Without a carry the units may not pass 9; a base ending in 9 leaves no digit.
        const std::int64_t lastK = mode == CarryMode::NoCarry ? 9 - units : 9;
        for (std::int64_t t = 0; t <= lastTens; ++t) {
          for (std::int64_t k = firstK; k <= lastK && base + 10 * t + k <= cap; ++k) {
            list.push_back(10 * t + k);
          }
        }
        // An empty list means DrawAddend falls back instead of picking, which the table test
        // covers.
        if (list.empty()) continue;
        // Both sources share a seed, so the twin's index stays in step only if DrawAddend makes
        // exactly one draw over the same count, in the order of this list.
        RandomSource random(static_cast<std::uint64_t>(base * 1000 + cap));
        RandomSource twin(static_cast<std::uint64_t>(base * 1000 + cap));
        for (int i = 0; i < 20; ++i) {
          ASSERT_EQ(DrawAddend(mode, base, cap, 1, random), list[twin.Below(list.size())])
              << static_cast<int>(mode) << " " << base << " " << cap;
        }
      }
    }
  }
}

TEST(DrawAddend, CarryCandidatesComeEquallyOften) {
  const auto counts =
      Tally(36'000, 3, [](RandomSource& r) { return DrawAddend(CarryMode::Carry, 47, 100, 1, r); });
  // 36 is the count traced above. 36,000 draws give each candidate 1000 on average, and ±150 is
  // about five standard deviations, since √(36000 · 1/36 · 35/36) ≈ 31.
  ASSERT_EQ(counts.size(), 36u);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
}

WorksheetSettings AdditionSettings(CarryMode mode, int limit, int operandCount) {
  WorksheetSettings settings;
  settings.carryMode = mode;
  settings.addLimit = limit;
  settings.operandCount = operandCount;
  return settings;
}

Problem Started(std::vector<std::string> numbersAndSigns) {
  Problem problem;
  for (std::size_t i = 0; i < numbersAndSigns.size(); ++i) problem.fields[i] = numbersAndSigns[i];
  problem[kReorderMarker] = kBlankMarker;
  return problem;
}

TEST(AdditionStep, FirstNumberLeavesRoomForTheOthers) {
  const struct {
    int operandCount, limit;
    std::set<std::int64_t> firsts;
  } cases[] = {{2, 20, Range(1, 19)}, {3, 100, Range(1, 49)}, {2, 1, {1}}};
  for (const auto& c : cases) {
    const auto settings = AdditionSettings(CarryMode::RandomCarry, c.limit, c.operandCount);
    const auto counts = Tally(3000, 5, [&](RandomSource& random) {
      Problem problem = Started({"", kPlus});
      AdditionStep(problem, Step::FirstTwo, settings, random);
      // With limit 1 the first number is still 1, so this check holds only if the second is 0.
      EXPECT_LE(FieldNumber(problem, kFirstNumber) + FieldNumber(problem, kSecondNumber), c.limit);
      return FieldNumber(problem, kFirstNumber);
    });
    // For three numbers within 100, the first stays at most 49.
    EXPECT_EQ(ValuesOf(counts), c.firsts) << c.operandCount << " numbers, limit " << c.limit;
  }
}

// start holds the first number, its sign, the second number and the sign before the third.
struct ThirdCase {
  const char* name;
  CarryMode mode;
  int limit;
  std::vector<std::string> start;
  std::set<std::int64_t> thirds;
};

TEST(AdditionStep, ThirdNumberFollowsTheFirstStep) {
  const ThirdCase cases[] = {
      // 49 + 51 = 100 leaves no carry within the limit: the random rule adds 1, giving 101.
      {"carry after reaching the limit", CarryMode::Carry, 100, {"49", kPlus, "51", kPlus}, {1}},
      {"one digit after a product",
       CarryMode::OneDigit,
       20,
       {"7", kTimes, "8", kPlus},
       Range(1, 9)},
      {"random carry after 4 x 9",
       CarryMode::RandomCarry,
       20,
       {"4", kTimes, "9", kPlus},
       Range(36, 55)},
      {"no carry after 6 x 5",
       CarryMode::NoCarry,
       20,
       {"6", kTimes, "5", kPlus},
       WithUnits(1, 19, 1, 9)},
      // 7 × 7 = 49 ends in 9: nothing avoids a carry, so any number below the limit comes.
      {"no carry after 49", CarryMode::NoCarry, 20, {"7", kTimes, "7", kPlus}, Range(1, 19)},
      {"after a difference of 12",
       CarryMode::NoCarry,
       20,
       {"12", kMinus, "0", kPlus},
       WithUnits(1, 8, 1, 7)},
      {"first step above the limit", CarryMode::NoCarry, 10, {"9", kPlus, "9", kPlus}, {0}},
  };
  // The product cases give the same sets as the DrawAddend cases with base the product and cap the
  // product plus 20. After 12 − 0 the units 2 allow digits 1 to 7. 9 + 9 = 18 already passes 10,
  // so the third number is 0.
  for (const ThirdCase& c : cases) {
    const auto settings = AdditionSettings(c.mode, c.limit, 3);
    const auto counts = Tally(3000, 9, [&](RandomSource& random) {
      Problem problem = Started(c.start);
      AdditionStep(problem, Step::Third, settings, random);
      return FieldNumber(problem, kThirdNumber);
    });
    EXPECT_EQ(ValuesOf(counts), c.thirds) << c.name;
  }
}

}  // namespace
}  // namespace tandrel
