#include "generation/RandomSource.h"

namespace tandrel {

RandomSource::RandomSource(std::uint64_t seed) : m_engine(seed) {}

// Rejection keeps the result exactly uniform; the library's distributions are not used
// because their algorithms differ between standard libraries.
std::uint64_t RandomSource::UniformBelow(std::uint64_t n) {
  if (n == 0) {
    m_engine();
    return 0;
  }
  const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n
  for (;;) {
    const std::uint64_t value = m_engine();
    if (value >= threshold) return value % n;
  }
}

std::uint64_t RandomSource::Below(std::uint64_t n) {
  ++m_drawCount;
  return UniformBelow(n);
}

std::int64_t RandomSource::Scaled(std::int64_t width, std::int64_t low) {
  ++m_drawCount;
  if (width > 0)
    return low + static_cast<std::int64_t>(UniformBelow(static_cast<std::uint64_t>(width)));
  if (width == 0) {
    UniformBelow(1);
    return low;
  }
  // r × width lies in (width, 0] and its floor is −1 … width, each equally likely.
  const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(width);
  return low - 1 - static_cast<std::int64_t>(UniformBelow(magnitude));
}

double RandomSource::Fraction() {
  ++m_drawCount;
  return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

}  // namespace tandrel
