#pragma once

#include <cstdint>
#include <random>

namespace tandrel {

// The random source of a run. Every random fraction r of the generation rules is one draw
// here; formulas of the form floor(r × width + low) are drawn as exact integers, so that a
// range of nine-digit numbers reaches every value with the same probability. The engine is
// fully specified by the standard, so a seed gives the same run on every platform.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed);

  // Uniform in [0, n); 0 when n is 0. One draw.
  std::uint64_t Below(std::uint64_t n);

  // floor(r × width + low) for one fresh r uniform in [0, 1): low to low + width − 1 for a
  // positive width, low for 0, low + width to low − 1 for a negative width. One draw.
  std::int64_t Scaled(std::int64_t width, std::int64_t low);

  // A fraction uniform in [0, 1) with 53 random bits. One draw.
  double Fraction();

  // The number of draws taken so far.
  std::uint64_t DrawCount() const { return m_drawCount; }

 private:
  std::uint64_t UniformBelow(std::uint64_t n);

  std::mt19937_64 m_engine;
  std::uint64_t m_drawCount = 0;
};

}  // namespace tandrel
