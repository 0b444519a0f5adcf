/*
 * Checked 64-bit products and sums, floor division and round-half-to-even division, done wholly in
 * integer arithmetic; RoundedQuotient builds on FloorQuotient.
 */
#include "generation/IntegerMath.h"

#include <limits>

namespace tandrel {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t PowerOfTen(int exponent) {
  if (exponent < 0) return 0;
  std::int64_t value = 1;
  // The cap at 18 keeps the product inside the 64-bit range, so any exponent above 18 gives 10^18.
  for (int i = 0; i < exponent && i < 18; ++i) value *= 10;
  return value;
}

std::optional<std::int64_t> CheckedMultiply(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  // Negating the lowest value overflows, so −1 times it is refused.
  if (a == -1) return b == kMin ? std::nullopt : std::optional<std::int64_t>(-b);
  if (b == -1) return a == kMin ? std::nullopt : std::optional<std::int64_t>(-a);
  const bool positive = (a > 0) == (b > 0);
  if (positive) {
    if (a > 0 ? a > kMax / b : a < kMax / b) return std::nullopt;
  } else {
    if (a > 0 ? b < kMin / a : a < kMin / b) return std::nullopt;
  }
  return a * b;
}

std::optional<std::int64_t> CheckedAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 ? a > kMax - b : a < kMin - b) return std::nullopt;
  return a + b;
}

std::int64_t FloorQuotient(std::int64_t n, std::int64_t d) {
  std::int64_t quotient = n / d;
  // Built-in division truncates toward zero: −7 ÷ 2 gives −3 with a remainder and opposite signs,
  // so it steps down to −4.
  if (n % d != 0 && ((n < 0) != (d < 0))) --quotient;
  return quotient;
}

std::int64_t RoundedQuotient(std::int64_t n, std::int64_t d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const std::int64_t quotient = FloorQuotient(n, d);
  const std::int64_t remainder = n - quotient * d;  // 0 ≤ remainder < d
  const std::int64_t rest = d - remainder;
  // A tie goes to the even neighbour: 5 ÷ 2 gives quotient 2, remainder 1 and rest 1, so 2 stays;
  // 7 ÷ 2 gives 3, which is odd, so 4.
  if (remainder > rest || (remainder == rest && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

}  // namespace tandrel
