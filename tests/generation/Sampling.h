#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "generation/RandomSource.h"

namespace tandrel::test_support {

// Runs `draw` `times` times on one seeded source and returns how often each value came.
inline std::map<std::int64_t, int> Tally(int times, std::uint64_t seed,
                                         const std::function<std::int64_t(RandomSource&)>& draw) {
  RandomSource random(seed);
  std::map<std::int64_t, int> counts;
  for (int i = 0; i < times; ++i) ++counts[draw(random)];
  return counts;
}

inline std::set<std::int64_t> ValuesOf(const std::map<std::int64_t, int>& counts) {
  std::set<std::int64_t> values;
  for (const auto& [value, count] : counts) values.insert(value);
  return values;
}

// Every integer from `first` to `last` whose units digit is within [lowUnits, highUnits].
inline std::set<std::int64_t> WithUnits(std::int64_t first, std::int64_t last, int lowUnits,
                                        int highUnits) {
  std::set<std::int64_t> values;
  for (std::int64_t v = first; v <= last; ++v) {
    if (v % 10 >= lowUnits && v % 10 <= highUnits) values.insert(v);
  }
  return values;
}

inline std::set<std::int64_t> Range(std::int64_t first, std::int64_t last) {
  std::set<std::int64_t> values;
  for (std::int64_t v = first; v <= last; ++v) values.insert(v);
  return values;
}

}  // namespace tandrel::test_support
