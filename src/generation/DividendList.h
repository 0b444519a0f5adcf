#pragma once

#include <cstdint>
#include <vector>

#include "generation/RandomSource.h"

namespace tandrel {

// The candidate dividends of a run: the composite numbers n with nearest(10^a) ≤ n <
// nearest(10^b). Ranges up to four digits are held as the ascending list itself; larger
// ones are never listed: a composite is drawn directly, uniformly among all of them.
class DividendList {
 public:
  // The largest upper end that is still held as a list.
  static constexpr std::int64_t kLargestListedUpper = 10'000;

  DividendList() = default;
  DividendList(std::int64_t lower, std::int64_t upper);

  std::int64_t Lower() const { return m_lower; }
  std::int64_t Upper() const { return m_upper; }
  bool IsListed() const { return m_listed; }
  // The list itself; empty for a range that is not listed.
  const std::vector<std::int64_t>& Values() const { return m_values; }
  bool IsEmpty() const;

  // A dividend: for a list, the entry at floor(r × L) (one draw); for a larger range, a
  // uniform pick by rejection (as many draws as it takes). 0 when there is no composite.
  std::int64_t Draw(RandomSource& random) const;

 private:
  std::int64_t m_lower = 0;
  std::int64_t m_upper = 0;
  bool m_listed = true;
  std::vector<std::int64_t> m_values;
};

// The dividends of the digit-count exponents a < b: the composite numbers from
// nearest(10^a) up to, not including, nearest(10^b).
DividendList BuildDividendList(int a, int b);

}  // namespace tandrel
