/*
 * Checks the prime helpers against brute force and hard cases. IsPrime and IsComposite are tested
 * against trial division below 30,000, and IsPrime against strong pseudoprimes and Carmichael
 * numbers. Factorise must multiply back to its input, and DivisorsOf must match a direct search.
 */
#include "generation/Primes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tandrel {
namespace {

// The reference tests divisors up to √n, and k * k stays small for the n below 30,000 used here.
bool IsPrimeByTrialDivision(std::uint64_t n) {
  if (n < 2) return false;
  for (std::uint64_t k = 2; k * k <= n; ++k) {
    if (n % k == 0) return false;
  }
  return true;
}

TEST(Primes, AgreeWithTrialDivisionForSmallNumbers) {
  for (std::uint64_t n = 0; n < 30'000; ++n) {
    ASSERT_EQ(IsPrime(n), IsPrimeByTrialDivision(n)) << n;
    // 0 and 1 are neither prime nor composite, so composite also requires n ≥ 4.
    ASSERT_EQ(IsComposite(n), n >= 4 && !IsPrimeByTrialDivision(n)) << n;
  }
}

TEST(Primes, LargeValues) {
  // Strong pseudoprimes to several small bases, and Carmichael numbers: all composite.
  for (std::uint64_t n :
       {2047ull, 1373653ull, 25326001ull, 3215031751ull, 2152302898747ull, 3474749660383ull,
        341550071728321ull, 3825123056546413051ull, 561ull, 999999943999999559ull, 41041ull}) {
    EXPECT_FALSE(IsPrime(n)) << n;
  }
  for (std::uint64_t n : {999999937ull, 1000000007ull, 2305843009213693951ull}) {
    EXPECT_TRUE(IsPrime(n)) << n;
  }
}

TEST(Primes, FactorisationMultipliesBackToTheNumber) {
  for (std::uint64_t n : {1ull, 2ull, 360ull, 600851475143ull, 999999943999999559ull,
                          999999866000004473ull, 4611686018427387904ull, 4052555153018976267ull,
                          1000000000000000000ull, 999999999999999989ull, 123456789ull}) {
    std::uint64_t product = 1;
    std::uint64_t previous = 0;
    for (const PrimePower& factor : Factorise(n)) {
      EXPECT_TRUE(IsPrime(factor.prime)) << n;
      // Primes must come in strictly increasing order, so each prime appears once with its
      // exponent.
      EXPECT_GT(factor.prime, previous) << n;
      previous = factor.prime;
      for (int e = 0; e < factor.exponent; ++e) product *= factor.prime;
    }
    EXPECT_EQ(product, n);
  }
}

TEST(Primes, DivisorsMatchADirectSearch) {
  for (std::uint64_t n = 1; n <= 3000; ++n) {
    std::vector<std::uint64_t> expected;
    for (std::uint64_t k = 1; k <= n; ++k) {
      if (n % k == 0) expected.push_back(k);
    }
    ASSERT_EQ(DivisorsOf(Factorise(n)), expected) << n;
  }
  // MergeFactorisations combines the factors of 12 and 45, whose product is 540, so the divisors
  // must equal those of 540.
  EXPECT_EQ(DivisorsOf(MergeFactorisations(Factorise(12), Factorise(45))),
            DivisorsOf(Factorise(540)));
}

}  // namespace
}  // namespace tandrel
