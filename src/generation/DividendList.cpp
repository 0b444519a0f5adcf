/*
 * Builds the candidate dividends of a run and draws from them. A range ending at 10 000 or below
 * becomes a sieved, ascending list of composites, drawn by one index. A larger range keeps only
 * its bounds and draws by rejection against IsComposite.
 */
#include "generation/DividendList.h"

#include <algorithm>

#include "generation/IntegerMath.h"
#include "generation/Primes.h"

namespace tandrel {

namespace {

// The composite numbers in [lower, upper), ascending, by a sieve of their smallest factors.
std::vector<std::int64_t> ListComposites(std::int64_t lower, std::int64_t upper) {
  std::vector<std::int64_t> composites;
  // No composite lies below 4, so a range ending at 4 or lower stays empty.
  if (upper <= 4) return composites;
  std::vector<bool> isComposite(static_cast<std::size_t>(upper), false);
  // Crossing out starts at k² because smaller multiples of k have a smaller factor already
  // handled. The bound k² < upper keeps every index inside the table.
  for (std::int64_t k = 2; k * k < upper; ++k) {
    if (isComposite[static_cast<std::size_t>(k)]) continue;
    for (std::int64_t multiple = k * k; multiple < upper; multiple += k) {
      isComposite[static_cast<std::size_t>(multiple)] = true;
    }
  }
  // The sieve never marks 0 or 1, and starting at 4 keeps them out of the list.
  for (std::int64_t n = std::max<std::int64_t>(lower, 4); n < upper; ++n) {
    if (isComposite[static_cast<std::size_t>(n)]) composites.push_back(n);
  }
  return composites;
}

}  // namespace

DividendList::DividendList(std::int64_t lower, std::int64_t upper)
    : m_lower(lower), m_upper(upper), m_listed(upper <= kLargestListedUpper || lower >= upper) {
  if (m_listed && lower < upper) m_values = ListComposites(lower, upper);
}

bool DividendList::IsEmpty() const {
  if (m_listed) return m_values.empty();
  return false;  // every unlisted range spans more than ten thousand numbers
}

std::int64_t DividendList::Draw(RandomSource& random) const {
  if (m_listed) {
    if (m_values.empty()) return 0;
    return m_values[random.Below(m_values.size())];
  }
  const auto width = static_cast<std::uint64_t>(m_upper - m_lower);
  for (;;) {
    const std::int64_t candidate = m_lower + static_cast<std::int64_t>(random.Below(width));
    if (IsComposite(static_cast<std::uint64_t>(candidate))) return candidate;
  }
}

DividendList BuildDividendList(int a, int b) { return DividendList(PowerOfTen(a), PowerOfTen(b)); }

}  // namespace tandrel
