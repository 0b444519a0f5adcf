/*
 * Counts and indexes the candidates by arithmetic on tens values and unit runs, so no list of
 * candidates is ever built.
 */
#include "generation/DigitRuns.h"

#include <algorithm>

namespace tandrel {

DigitRuns::DigitRuns(std::int64_t lastTens, int firstUnits, int lastUnits, std::int64_t lowest,
                     std::int64_t highest)
    : m_lastTens(lastTens),
      m_firstUnits(firstUnits),
      m_lastUnits(lastUnits),
      m_lowest(std::max<std::int64_t>(lowest, 0)),
      m_highest(highest) {}

// Adds whole runs for each tens value below value's, then the part of value's own run up to value.
// With units 3 to 5 and value 27 this gives 2×3 + clamp(5, 0, 3) = 9, matching 3, 4, 5, 13, 14,
// 15, 23, 24, 25.
std::int64_t DigitRuns::CountUpTo(std::int64_t value) const {
  if (value < 0 || m_lastTens < 0 || RunLength() <= 0) return 0;
  const std::int64_t tens = value / 10;
  if (tens > m_lastTens) return (m_lastTens + 1) * RunLength();
  const std::int64_t inLastRun =
      std::clamp<std::int64_t>(value % 10 - m_firstUnits + 1, 0, RunLength());
  return tens * RunLength() + inLastRun;
}

std::int64_t DigitRuns::Count() const {
  if (m_highest < m_lowest) return 0;
  return CountUpTo(m_highest) - CountUpTo(m_lowest - 1);
}

// Skips the candidates below lowest, then splits the index into a tens value and an offset within
// the run; position must be below Count().
std::int64_t DigitRuns::At(std::int64_t position) const {
  const std::int64_t index = position + CountUpTo(m_lowest - 1);
  return 10 * (index / RunLength()) + m_firstUnits + index % RunLength();
}

}  // namespace tandrel
