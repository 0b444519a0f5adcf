/*
 * Primality testing, factorisation and divisor lists for unsigned 64-bit values. IsPrime
 * trial-divides by the primes up to 97, accepts any remaining value below 101², and otherwise runs
 * Miller–Rabin with modular arithmetic in Montgomery form. Factorise strips those small primes,
 * then CollectFactors splits the odd rest recursively with FindDivisor (Pollard's rho), gathering
 * primes in an ordered map so they follow the small ones in ascending order. DivisorsOf and
 * MergeFactorisations take these ascending prime-power lists.
 */
#include "generation/Primes.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

namespace tandrel {

namespace {

// A 128-bit product as its high and low 64-bit words.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// 64 × 64 → 128 bits from 32-bit halves, so that no compiler extension is needed.
Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highHigh = aHigh * bHigh;
  // Cannot wrap: lowHigh is at most (2^32−1)² and the other two terms are each below 2^32, so the
  // sum is at most 2^64−1.
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + lowHigh;
  return {highHigh + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// Montgomery arithmetic modulo an odd n below 2^63: multiplications without division.
class Montgomery {
 public:
  explicit Montgomery(std::uint64_t n) : m_n(n) {
    std::uint64_t inverse = n;  // correct to 3 bits for odd n; each step doubles them
    // Newton steps on the inverse of n modulo 2^64: 3 correct bits become 6, 12, 24, 48, 96 after
    // five steps, which covers all 64.
    for (int i = 0; i < 5; ++i) inverse *= 2 - n * inverse;
    m_negInverse = 0 - inverse;
    // m_one is 2^64 mod n, the Montgomery form of 1; doubling it 64 times gives 2^128 mod n
    // without overflow, since r < n < 2^63.
    std::uint64_t r = (0 - n) % n;  // 2^64 mod n
    m_one = r;
    for (int i = 0; i < 64; ++i) {
      r <<= 1;
      if (r >= n) r -= n;
    }
    m_rSquared = r;  // 2^128 mod n
  }

  // x × 2^128 × 2^−64 gives x × 2^64 mod n, the Montgomery form of x.
  std::uint64_t Into(std::uint64_t x) const { return Multiply(x % m_n, m_rSquared); }
  std::uint64_t One() const { return m_one; }
  std::uint64_t Modulus() const { return m_n; }

  // Returns a × b × 2^−64 mod n for a and b below n: adding m × n clears the low word, which
  // leaves a high word below 2n, so one subtraction brings it into range.
  std::uint64_t Multiply(std::uint64_t a, std::uint64_t b) const {
    const Wide t = MultiplyWide(a, b);
    const std::uint64_t m = t.low * m_negInverse;
    const Wide mn = MultiplyWide(m, m_n);
    const std::uint64_t low = t.low + mn.low;
    const std::uint64_t high = t.high + mn.high + (low < t.low ? 1 : 0);
    return high >= m_n ? high - m_n : high;
  }

  // Both values are below n < 2^63, so the sum cannot wrap.
  std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
    const std::uint64_t sum = a + b;
    return sum >= m_n ? sum - m_n : sum;
  }

  // Base and result are both in Montgomery form.
  std::uint64_t Power(std::uint64_t base, std::uint64_t exponent) const {
    std::uint64_t result = m_one;
    while (exponent > 0) {
      if (exponent & 1) result = Multiply(result, base);
      base = Multiply(base, base);
      exponent >>= 1;
    }
    return result;
  }

 private:
  std::uint64_t m_n;
  std::uint64_t m_negInverse = 0;
  std::uint64_t m_one = 0;
  std::uint64_t m_rSquared = 0;
};

constexpr std::array<std::uint64_t, 25> kSmallPrimes = {
    2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};

// Miller–Rabin for odd n > 97; these seven bases decide every 64-bit value.
bool PassesMillerRabin(std::uint64_t n) {
  const Montgomery field(n);
  // Writes n − 1 as odd × 2^twos.
  std::uint64_t odd = n - 1;
  int twos = 0;
  while (odd % 2 == 0) {
    odd /= 2;
    ++twos;
  }
  const std::uint64_t minusOne = field.Into(n - 1);
  for (std::uint64_t base :
       {2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull}) {
    // A base that is a multiple of n proves nothing and is skipped.
    if (base % n == 0) continue;
    std::uint64_t x = field.Power(field.Into(base), odd);
    if (x == field.One() || x == minusOne) continue;
    bool witness = true;
    for (int i = 1; i < twos && witness; ++i) {
      x = field.Multiply(x, x);
      if (x == minusOne) witness = false;
    }
    if (witness) return false;
  }
  return true;
}

// A non-trivial divisor of an odd composite n, by Pollard's rho with Brent's cycle search.
std::uint64_t FindDivisor(std::uint64_t n) {
  const Montgomery field(n);
  // A gcd is taken once per batch of up to 64 multiplied differences rather than after every step.
  constexpr std::uint64_t kBatch = 64;
  for (std::uint64_t c = 1;; ++c) {
    const std::uint64_t increment = field.Into(c);
    const auto step = [&](std::uint64_t x) { return field.Add(field.Multiply(x, x), increment); };
    // Values stay in Montgomery form; a difference is then multiplied by 2^64 mod n, which is
    // coprime to odd n, so the gcd with n finds the same divisors.
    std::uint64_t y = field.Into(2), x = y, saved = y, product = field.One(), divisor = 1;
    for (std::uint64_t length = 1; divisor == 1; length *= 2) {
      x = y;
      for (std::uint64_t i = 0; i < length; ++i) y = step(y);
      for (std::uint64_t done = 0; done < length && divisor == 1; done += kBatch) {
        saved = y;
        const std::uint64_t batch = std::min(kBatch, length - done);
        for (std::uint64_t i = 0; i < batch; ++i) {
          y = step(y);
          product = field.Multiply(product, x > y ? x - y : y - x);
        }
        divisor = std::gcd(product, n);
      }
    }
    if (divisor == n) {  // the batch overshot: retrace it one step at a time
      do {
        saved = step(saved);
        divisor = std::gcd(x > saved ? x - saved : saved - x, n);
      } while (divisor == 1);
    }
    // A retrace that still ends at n restarts the search with the next constant c.
    if (divisor != n) return divisor;
  }
}

// Callers pass only values with no prime factor up to 97, so every composite reaching FindDivisor
// is odd.
void CollectFactors(std::uint64_t n, std::map<std::uint64_t, int>& factors) {
  if (n == 1) return;
  if (IsPrime(n)) {
    ++factors[n];
    return;
  }
  const std::uint64_t divisor = FindDivisor(n);
  CollectFactors(divisor, factors);
  CollectFactors(n / divisor, factors);
}

}  // namespace

bool IsPrime(std::uint64_t n) {
  if (n < 2) return false;
  for (std::uint64_t p : kSmallPrimes) {
    if (n % p == 0) return n == p;
  }
  // With no factor up to 97, a composite needs two factors of at least 101, so it is at least
  // 10201.
  if (n < 101 * 101) return true;
  return PassesMillerRabin(n);
}

bool IsComposite(std::uint64_t n) { return n >= 4 && !IsPrime(n); }

std::vector<PrimePower> Factorise(std::uint64_t n) {
  std::vector<PrimePower> result;
  // Zero has no factorisation and gives an empty list.
  if (n == 0) return result;
  for (std::uint64_t p : kSmallPrimes) {
    if (n % p != 0) continue;
    int exponent = 0;
    while (n % p == 0) {
      n /= p;
      ++exponent;
    }
    result.push_back({p, exponent});
  }
  std::map<std::uint64_t, int> large;
  CollectFactors(n, large);
  for (const auto& [prime, exponent] : large) result.push_back({prime, exponent});
  return result;
}

std::vector<std::uint64_t> DivisorsOf(const std::vector<PrimePower>& factors) {
  std::vector<std::uint64_t> divisors{1};
  for (const PrimePower& factor : factors) {
    const std::size_t count = divisors.size();
    std::uint64_t power = 1;
    for (int e = 1; e <= factor.exponent; ++e) {
      power *= factor.prime;
      // Each power of the prime multiplies only the divisors that existed before it; {2², 3} gives
      // 1, then 2 and 4, then 3, 6 and 12, sorted to 1, 2, 3, 4, 6, 12.
      for (std::size_t i = 0; i < count; ++i) divisors.push_back(divisors[i] * power);
    }
  }
  std::sort(divisors.begin(), divisors.end());
  return divisors;
}

// A two-pointer merge of two ascending lists; a prime found in both adds its exponents, so {2¹,
// 3¹} and {2², 5¹} give {2³, 3¹, 5¹}.
std::vector<PrimePower> MergeFactorisations(const std::vector<PrimePower>& a,
                                            const std::vector<PrimePower>& b) {
  std::vector<PrimePower> merged;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].prime < b[j].prime)) {
      merged.push_back(a[i++]);
    } else if (i == a.size() || b[j].prime < a[i].prime) {
      merged.push_back(b[j++]);
    } else {
      merged.push_back({a[i].prime, a[i].exponent + b[j].exponent});
      ++i;
      ++j;
    }
  }
  return merged;
}

}  // namespace tandrel
