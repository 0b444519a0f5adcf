#pragma once

#include <cstdint>
#include <vector>

namespace tandrel {

// Deterministic for every value below 2^63.
bool IsPrime(std::uint64_t n);

// n has a divisor k with 2 ≤ k ≤ floor(√n): 4, 6, 8, 9, 10, …
bool IsComposite(std::uint64_t n);

struct PrimePower {
  std::uint64_t prime = 0;
  int exponent = 0;
};

// The prime factorisation of n ≥ 1 (empty for 1), primes ascending. Values up to 2^63.
std::vector<PrimePower> Factorise(std::uint64_t n);

// Every divisor of the number with the factorisation `factors`, ascending, 1 and the number
// itself included.
std::vector<std::uint64_t> DivisorsOf(const std::vector<PrimePower>& factors);

// The factorisation of a × b from the factorisations of a and b.
std::vector<PrimePower> MergeFactorisations(const std::vector<PrimePower>& a,
                                            const std::vector<PrimePower>& b);

}  // namespace tandrel
