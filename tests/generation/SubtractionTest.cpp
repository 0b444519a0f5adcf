/*
 * Checks how subtraction operands are drawn under the borrow modes. DrawSubtrahend picks a value
 * up to a top from low upward that forces a units borrow, avoids one, or ignores the rule. It uses
 * one draw, or none and returns 0 when no candidate exists. SubtractionStep fills the first
 * minuend and subtrahend, or the third number after an earlier step. The expected value sets and
 * draw counts pin which candidates each setting allows.
 */
#include "generation/Subtraction.h"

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

TEST(DrawSubtrahend, GivesExactlyTheCandidatesOfItsBorrowRule) {
  // A borrow from 47 needs units 8 or 9 with tens below 4. A top ending in 9 admits any units
  // digit, but only below its own tens (1 to 39). Without a borrow from 47 the units run 1 to 7,
  // and a top ending in 0 allows only multiples of ten. RandomBorrow gives low up to top − 1.
  const struct {
    const char* name;
    BorrowMode mode;
    std::int64_t top, low;
    std::set<std::int64_t> values;
    unsigned draws;
  } cases[] = {
      {"borrow from 100", BorrowMode::Borrow, 100, 1, WithUnits(1, 99, 1, 9), 1},
      {"borrow from 47", BorrowMode::Borrow, 47, 1, {8, 9, 18, 19, 28, 29, 38, 39}, 1},
      {"borrow from 49 is impossible", BorrowMode::Borrow, 49, 1, Range(1, 39), 1},
      {"borrow below ten", BorrowMode::Borrow, 7, 1, {0}, 0},
      {"no borrow from 47", BorrowMode::NoBorrow, 47, 1, WithUnits(1, 47, 1, 7), 1},
      {"no borrow from 50", BorrowMode::NoBorrow, 50, 1, {10, 20, 30, 40, 50}, 1},
      {"no borrow from 0", BorrowMode::NoBorrow, 0, 1, {0}, 0},
      {"random borrow from 20", BorrowMode::RandomBorrow, 20, 1, Range(1, 19), 1},
      {"minuend on top of 12", BorrowMode::RandomBorrow, 32, 12, Range(12, 31), 1},
  };
  for (const auto& c : cases) {
    const auto counts = Tally(3000, 13, [&](RandomSource& random) {
      const auto before = random.DrawCount();
      const std::int64_t value = DrawSubtrahend(c.mode, c.top, c.low, random);
      EXPECT_EQ(random.DrawCount() - before, c.draws) << c.name;
      return value;
    });
    EXPECT_EQ(ValuesOf(counts), c.values) << c.name;
  }
}

// After a three-digit product the candidates run to nearly a million; they are counted per
// tens value. The pick must equal the pick from the list built the long way.
TEST(DrawSubtrahend, CountedPickEqualsThePickFromTheFullList) {
  for (BorrowMode mode : {BorrowMode::NoBorrow, BorrowMode::Borrow}) {
    for (std::int64_t top :
         {std::int64_t{0}, std::int64_t{9}, std::int64_t{10}, std::int64_t{59}, std::int64_t{101},
          std::int64_t{4730}, std::int64_t{998001}, std::int64_t{997002}}) {
      const std::int64_t units = top % 10;
      std::vector<std::int64_t> list;
      const bool borrow = mode == BorrowMode::Borrow;
      // The list is rebuilt the long way. With a borrow, units run from one above the top's units
      // to 9, wrapping to 0 for a top ending in 9. Without one, units run from 1 to the top's
      // units, or just 0 when the top ends in 0.
      const std::int64_t firstK = borrow ? (units + 1) % 10 : (units == 0 ? 0 : 1);
      const std::int64_t lastK = borrow ? 9 : units;
      // Tens run from 0 to the top's tens, one fewer with a borrow. Values outside 1 to top are
      // dropped, so a top of 0 or 9 under Borrow can leave the list empty.
      for (std::int64_t t = 0; t <= top / 10 - (borrow ? 1 : 0); ++t) {
        for (std::int64_t k = firstK; k <= lastK; ++k) {
          const std::int64_t v = 10 * t + k;
          if (v >= 1 && v <= top) list.push_back(v);
        }
      }
      // twin has the same seed and picks uniformly by index from the full list. DrawSubtrahend
      // must return the same value, so its counted pick spends one Below over the candidate count
      // in the same order. An empty list means no draw and 0.
      RandomSource random(static_cast<std::uint64_t>(top));
      RandomSource twin(static_cast<std::uint64_t>(top));
      for (int i = 0; i < 50; ++i) {
        const std::int64_t expected = list.empty() ? 0 : list[twin.Below(list.size())];
        ASSERT_EQ(DrawSubtrahend(mode, top, 1, random), expected)
            << static_cast<int>(mode) << " " << top;
      }
    }
  }
}

// Builds default settings with only the borrow mode, subtraction limit and operand count set.
WorksheetSettings SubtractionSettings(BorrowMode mode, int limit, int operandCount) {
  WorksheetSettings settings;
  settings.borrowMode = mode;
  settings.subLimit = limit;
  settings.operandCount = operandCount;
  return settings;
}

TEST(SubtractionStep, MinuendAndSubtrahendOfTheFirstStep) {
  const struct {
    const char* name;
    BorrowMode mode;
    int limit, operandCount;
    std::set<std::int64_t> minuends;
    unsigned draws;  // per step, the subtrahend included
  } cases[] = {
      // A borrow needs two digits: the first minuend drawn is discarded.
      {"borrow, limit 100", BorrowMode::Borrow, 100, 2, Range(10, 100), 3},
      {"borrow, limit 10", BorrowMode::Borrow, 10, 2, Range(1, 9), 1},
      {"no borrow, limit 20", BorrowMode::NoBorrow, 20, 2, Range(1, 19), 2},
      {"three numbers without borrow", BorrowMode::NoBorrow, 100, 3, Range(50, 98), 2},
      {"three numbers with borrow", BorrowMode::Borrow, 100, 3, Range(10, 100), 2},
      {"three numbers, limit 3", BorrowMode::RandomBorrow, 3, 3, {1}, 2},
      // The formula gives −1 for a limit of 1; the minuend is kept at 1.
      {"three numbers, limit 1", BorrowMode::NoBorrow, 1, 3, {1}, 2},
  };
  for (const auto& c : cases) {
    const auto settings = SubtractionSettings(c.mode, c.limit, c.operandCount);
    const auto counts = Tally(3000, 17, [&](RandomSource& random) {
      Problem problem;
      problem[kFirstSign] = kMinus;
      const auto before = random.DrawCount();
      SubtractionStep(problem, Step::FirstTwo, settings, random);
      EXPECT_EQ(random.DrawCount() - before, c.draws) << c.name;
      const std::int64_t minuend = FieldNumber(problem, kFirstNumber);
      const std::int64_t subtrahend = FieldNumber(problem, kSecondNumber);
      // The subtrahend stays between 0 and the minuend, so the first difference is never negative.
      EXPECT_TRUE(subtrahend >= 0 && subtrahend <= minuend) << c.name;
      // With limit 10 every minuend is below ten, so no borrow is possible. DrawSubtrahend returns
      // 0 without drawing, which is why this case counts one draw.
      if (c.limit == 10 && c.mode == BorrowMode::Borrow) {
        EXPECT_EQ(subtrahend, 0);
      }
      return minuend;
    });
    EXPECT_EQ(ValuesOf(counts), c.minuends) << c.name;
  }
}

TEST(SubtractionStep, ThirdNumberFollowsTheFirstStep) {
  const struct {
    const char* name;
    BorrowMode mode;
    int limit;
    std::vector<std::string> start;
    std::string marker;
    std::set<std::int64_t> thirds;
  } cases[] = {
      // 23 − 15 = 8 is below ten: no borrow is possible, so none is asked.
      {"borrow after a small difference",
       BorrowMode::Borrow,
       100,
       {"23", kMinus, "15", kMinus},
       kBlankMarker,
       Range(1, 8)},
      {"borrow after 40",
       BorrowMode::Borrow,
       100,
       {"50", kMinus, "10", kMinus},
       kBlankMarker,
       WithUnits(1, 39, 1, 9)},
      {"shown as n - 3 x 4",
       BorrowMode::NoBorrow,
       20,
       {"3", kTimes, "4", kMinus},
       kOverflowMarker,
       Range(12, 31)},
      {"shown as 6 x 7 - n",
       BorrowMode::NoBorrow,
       20,
       {"6", kTimes, "7", kMinus},
       kBlankMarker,
       {1, 2, 11, 12, 21, 22, 31, 32, 41, 42}},
  };
  for (const auto& c : cases) {
    const auto settings = SubtractionSettings(c.mode, c.limit, 3);
    const auto counts = Tally(3000, 19, [&](RandomSource& random) {
      Problem problem;
      // The start fills the first four fields, and kReorderMarker picks how the product is placed.
      // With kBlankMarker, 6 × 7 = 42 leaves units 1 or 2 up to 42 without a borrow. With
      // kOverflowMarker, the third numbers run from 12 to 31, none below the product 3 × 4 = 12.
      for (std::size_t i = 0; i < c.start.size(); ++i) problem.fields[i] = c.start[i];
      problem[kReorderMarker] = c.marker;
      SubtractionStep(problem, Step::Third, settings, random);
      return FieldNumber(problem, kThirdNumber);
    });
    EXPECT_EQ(ValuesOf(counts), c.thirds) << c.name;
  }
}

}  // namespace
}  // namespace tandrel
