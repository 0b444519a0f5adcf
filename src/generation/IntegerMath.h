#pragma once

#include <cstdint>
#include <optional>

namespace tandrel {

// 10^exponent for 0 ≤ exponent ≤ 18; 0 for a negative exponent (nearest(10^−k) is 0).
std::int64_t PowerOfTen(int exponent);

// Products and sums that may leave the 64-bit range; nothing when they do.
std::optional<std::int64_t> CheckedMultiply(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> CheckedAdd(std::int64_t a, std::int64_t b);

// nearest(n ÷ d) for d ≠ 0, a half going to the even neighbour, without a detour through
// floating point.
std::int64_t RoundedQuotient(std::int64_t n, std::int64_t d);

// floor(n ÷ d) and the remainder with the sign of n, for d ≠ 0.
std::int64_t FloorQuotient(std::int64_t n, std::int64_t d);

}  // namespace tandrel
