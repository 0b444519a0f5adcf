/*
 * Checks BuildDividendList against an independent sieve and against counted draws from
 * RandomSource. For small digit bounds the composites are held as a list and one draw picks among
 * them. For five digits no list is built, yet draws must still land uniformly on composites.
 * Nine-digit draws are checked one by one with IsComposite.
 */
#include "generation/DividendList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "generation/Primes.h"

namespace tandrel {
namespace {

// Marks each multiple of each k from k*k upward, so entry m ends true just for composites below
// upper, while 0, 1 and primes stay false; with upper 10, k=2 marks 4, 6 and 8 and k=3 marks 9.
std::vector<bool> SieveComposites(std::int64_t upper) {
  std::vector<bool> composite(static_cast<std::size_t>(upper), false);
  for (std::int64_t k = 2; k * k < upper; ++k) {
    for (std::int64_t m = k * k; m < upper; m += k) composite[static_cast<std::size_t>(m)] = true;
  }
  return composite;
}

TEST(DividendList, SmallBoundsListTheCompositesOfTheRange) {
  // Each count is the composites of its range: 69 is the 90 two-digit numbers less 21 primes, and
  // 830 is 4 + 69 + 757, so a range starting at 0 lists the same numbers as its pieces joined.
  EXPECT_EQ(BuildDividendList(0, 1).Values(), (std::vector<std::int64_t>{4, 6, 8, 9}));
  const struct {
    int a, b;
    std::size_t size;
    std::int64_t first, last;
  } cases[] = {{1, 2, 69, 10, 99},
               {2, 3, 757, 100, 999},
               {0, 3, 830, 4, 999},
               {3, 4, 7939, 1000, 9999},
               {0, 4, 8769, 4, 9999}};
  for (const auto& c : cases) {
    const DividendList list = BuildDividendList(c.a, c.b);
    ASSERT_TRUE(list.IsListed());
    ASSERT_EQ(list.Values().size(), c.size) << c.a << "," << c.b;
    EXPECT_EQ(list.Values().front(), c.first);
    EXPECT_EQ(list.Values().back(), c.last);
  }
}

TEST(DividendList, ListedDrawIsOneDrawOverTheList) {
  const DividendList list = BuildDividendList(0, 1);
  RandomSource random(4);
  int seen[10] = {};
  for (int i = 0; i < 4000; ++i) ++seen[list.Draw(random)];
  // A listed draw costs exactly one value of the source, whatever the list length.
  EXPECT_EQ(random.DrawCount(), 4000u);
  for (int n : {4, 6, 8, 9}) EXPECT_NEAR(seen[n], 1000, 100) << n;
}

// Five digits are drawn without a list. A draw that stepped from a random number to the next
// composite would favour the even numbers after primes; rejection keeps every composite
// equally likely.
TEST(DividendList, LargeRangesDrawUniformCompositesWithoutAList) {
  const DividendList list = BuildDividendList(4, 5);
  ASSERT_FALSE(list.IsListed());
  // The sieve gives the exact share of even numbers among five-digit composites, which the drawn
  // share must match within 0.01.
  const std::vector<bool> composite = SieveComposites(100'000);
  int composites = 0, evenComposites = 0;
  for (int n = 10'000; n < 100'000; ++n) {
    composites += composite[static_cast<std::size_t>(n)] ? 1 : 0;
    evenComposites += composite[static_cast<std::size_t>(n)] && n % 2 == 0 ? 1 : 0;
  }
  RandomSource random(8);
  int even = 0;
  const int draws = 40'000;
  for (int i = 0; i < draws; ++i) {
    const std::int64_t n = list.Draw(random);
    ASSERT_TRUE(n >= 10'000 && n < 100'000 && composite[static_cast<std::size_t>(n)]) << n;
    even += n % 2 == 0 ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(even) / draws, static_cast<double>(evenComposites) / composites,
              0.01);
}

TEST(DividendList, NineDigitDividendsAreCompositeNineDigitNumbers) {
  const DividendList list = BuildDividendList(8, 9);
  RandomSource random(2);
  for (int i = 0; i < 2000; ++i) {
    const std::int64_t n = list.Draw(random);
    ASSERT_GE(n, 100'000'000);
    ASSERT_LT(n, 1'000'000'000);
    ASSERT_TRUE(IsComposite(static_cast<std::uint64_t>(n))) << n;
  }
}

}  // namespace
}  // namespace tandrel
