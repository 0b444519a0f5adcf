/*
 * Checks RandomSource's contract. Scaled floors r × width and adds low, each public call counts as
 * one draw, and equal seeds give equal sequences. Below has no modulo bias for large bounds, and
 * Fraction stays in [0, 1).
 */
#include "generation/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "Sampling.h"

namespace tandrel {
namespace {

using test_support::Range;
using test_support::Tally;
using test_support::ValuesOf;

TEST(RandomSource, ScaledIsTheFloorOfRTimesWidthPlusLow) {
  const struct {
    std::int64_t width, low;
    std::set<std::int64_t> values;
  } cases[] = {
      {5, 3, Range(3, 7)},     // positive width: low … low + width − 1
      {0, 4, {4}},             // empty width: low
      {-3, 0, Range(-3, -1)},  // negative width: floor of a negative product
      {-1, 1, {0}},
  };
  // For width −1 the product lies in (−1, 0] and floors to −1, so low 1 gives 0; an empty width
  // always gives low.
  for (const auto& c : cases) {
    const auto counts = Tally(2000, 7, [&](RandomSource& r) { return r.Scaled(c.width, c.low); });
    EXPECT_EQ(ValuesOf(counts), c.values) << c.width << " " << c.low;
  }
}

TEST(RandomSource, EveryCallIsOneDrawWhateverTheEngineNeeds) {
  RandomSource random(1);
  random.Below(3ull << 62);  // may reject engine outputs internally
  random.Scaled(0, 5);
  random.Scaled(-7, 0);
  random.Fraction();
  // The count is of calls, so rejected engine outputs inside Below add nothing.
  EXPECT_EQ(random.DrawCount(), 4u);
}

TEST(RandomSource, SameSeedSameSequence) {
  // a and b share a seed and must agree on every draw; c, seeded differently, must differ at least
  // once in 50.
  RandomSource a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const auto va = a.Below(1'000'000'000);
    EXPECT_EQ(va, b.Below(1'000'000'000));
    differs = differs || va != c.Below(1'000'000'000);
  }
  EXPECT_TRUE(differs);
}

// A plain "engine() % n" would give values below 2^62 half of the time for n = 3 · 2^62.
TEST(RandomSource, BelowIsUnbiasedForLargeBounds) {
  RandomSource random(5);
  const std::uint64_t bound = 3ull << 62;
  int low = 0;
  const int draws = 30'000;
  // A third of [0, 3 · 2^62) lies below 2^62, so the share of low draws must stay within 0.012 of
  // 1/3.
  for (int i = 0; i < draws; ++i) low += random.Below(bound) < (1ull << 62) ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3, 0.012);
}

TEST(RandomSource, FractionsStayBelowOne) {
  RandomSource random(3);
  double sum = 0;
  for (int i = 0; i < 10'000; ++i) {
    const double r = random.Fraction();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
  }
  // Over 10,000 fractions, the mean must stay near 0.5.
  EXPECT_NEAR(sum / 10'000, 0.5, 0.02);
}

}  // namespace
}  // namespace tandrel
