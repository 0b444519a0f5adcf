#pragma once

#include <cstdint>

namespace tandrel {

// Candidate numbers 10t + k for every tens value t from 0 to `lastTens` and every units digit
// k from `firstUnits` to `lastUnits`, kept when `lowest` ≤ 10t + k ≤ `highest`, in ascending
// order. The addend and subtrahend draws pick among such candidates; counting them per tens
// value replaces a list that can reach a million entries after a large product.
class DigitRuns {
 public:
  DigitRuns(std::int64_t lastTens, int firstUnits, int lastUnits, std::int64_t lowest,
            std::int64_t highest);

  std::int64_t Count() const;
  // The candidate at 0-based position `position`, 0 ≤ position < Count().
  std::int64_t At(std::int64_t position) const;

 private:
  // Candidates from 0 up to `value`, ignoring `lowest` and `highest`.
  std::int64_t CountUpTo(std::int64_t value) const;
  int RunLength() const { return m_lastUnits - m_firstUnits + 1; }

  std::int64_t m_lastTens;
  int m_firstUnits;
  int m_lastUnits;
  std::int64_t m_lowest;
  std::int64_t m_highest;
};

}  // namespace tandrel
