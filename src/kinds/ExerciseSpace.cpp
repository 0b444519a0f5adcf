#include "kinds/ExerciseSpace.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "kinds/ExerciseRules.h"

namespace tandrel::kinds {

namespace {

struct ExerciseHash {
  std::size_t operator()(const Exercise& exercise) const {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto mix = [&hash](std::uint64_t value) {
      hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    for (const std::int64_t number : exercise.numbers) mix(static_cast<std::uint64_t>(number));
    mix(static_cast<std::uint64_t>(exercise.signs[0]) * 4 +
        static_cast<std::uint64_t>(exercise.signs[1]));
    mix(static_cast<std::uint64_t>(exercise.numberCount));
    mix(static_cast<std::uint64_t>(exercise.brackets));
    return static_cast<std::size_t>(hash);
  }
};
using ExerciseSet = std::unordered_set<Exercise, ExerciseHash>;

bool InRange(const std::optional<ValueRange>& range, std::int64_t value) {
  return !range || range->Holds(value);
}

// Calls `visit` with every exercise of the kind, in a fixed order. The first step of a
// left-to-right exercise is checked once for all its third numbers.
template <typename Visit>
void Enumerate(const ExerciseKind& kind, Visit&& visit) {
  std::array<std::vector<std::int64_t>, 3> values;
  for (std::size_t i = 0; i < kind.numbers.size() && i < values.size(); ++i) {
    values[i] = ValuesOf(kind.numbers[i]);
  }
  Exercise exercise;
  exercise.numberCount = static_cast<int>(kind.numbers.size());
  exercise.brackets = kind.brackets;
  auto& n = exercise.numbers;
  for (const Operation first : kind.steps[0]) {
    exercise.signs[0] = first;
    if (exercise.numberCount == 2) {
      for (const std::int64_t a : values[0]) {
        n[0] = a;
        for (const std::int64_t b : values[1]) {
          n[1] = b;
          const auto step = WorkStep(kind, first, a, b, true);
          if (step && InRange(kind.result, step->value)) visit(exercise);
        }
      }
      continue;
    }
    for (const Operation second : kind.steps[1]) {
      if (!PairingAllows(kind.signPairing, first, second)) continue;
      exercise.signs[1] = second;
      if (WorksSecondStepFirst(kind.brackets, first, second)) {
        // a ＋ b × c, a － (b ＋ c): the second step does not depend on a, so it is worked once
        // for every a.
        for (const std::int64_t b : values[1]) {
          n[1] = b;
          for (const std::int64_t c : values[2]) {
            n[2] = c;
            const auto inner = WorkStep(kind, second, b, c, false);
            if (!inner || !InRange(kind.intermediate, inner->value)) continue;
            for (const std::int64_t a : values[0]) {
              n[0] = a;
              const auto last = WorkStep(kind, first, a, inner->value, true);
              if (last && InRange(kind.result, last->value)) visit(exercise);
            }
          }
        }
        continue;
      }
      for (const std::int64_t a : values[0]) {
        n[0] = a;
        for (const std::int64_t b : values[1]) {
          n[1] = b;
          const auto inner = WorkStep(kind, first, a, b, false);
          if (!inner || !InRange(kind.intermediate, inner->value)) continue;
          for (const std::int64_t c : values[2]) {
            n[2] = c;
            const auto last = WorkStep(kind, second, inner->value, c, true);
            if (last && InRange(kind.result, last->value)) visit(exercise);
          }
        }
      }
    }
  }
}

template <typename T>
void Shuffle(std::vector<T>& items, RandomSource& random) {
  for (std::size_t i = items.size(); i > 1; --i) {
    std::swap(items[i - 1], items[random.Below(i)]);
  }
}

// `count` of the positions 0 to total − 1, all different, every set equally likely (Floyd).
std::vector<std::uint64_t> DistinctPositions(std::uint64_t count, std::uint64_t total,
                                             RandomSource& random) {
  std::unordered_set<std::uint64_t> chosen;
  for (std::uint64_t j = total - count; j < total; ++j) {
    const std::uint64_t pick = random.Below(j + 1);
    chosen.insert(chosen.contains(pick) ? j : pick);
  }
  std::vector<std::uint64_t> positions(chosen.begin(), chosen.end());
  std::sort(positions.begin(), positions.end());
  return positions;
}

// The smallest and largest value a number may take.
std::pair<std::int64_t, std::int64_t> Bounds(const NumberChoice& choice) {
  if (choice.only.empty()) return {choice.range.low, choice.range.high};
  const auto [low, high] = std::minmax_element(choice.only.begin(), choice.only.end());
  return {*low, *high};
}

// `count` different exercises of the kind, every set equally likely. The positions are chosen
// first, then one walk over the kind picks them out, so no list of all its exercises is kept.
std::vector<Exercise> PickFromKind(const ExerciseKind& kind, std::uint64_t count,
                                   std::uint64_t total, RandomSource& random) {
  const std::vector<std::uint64_t> positions = DistinctPositions(count, total, random);
  std::vector<Exercise> picked;
  picked.reserve(positions.size());
  std::uint64_t position = 0;
  std::size_t next = 0;
  Enumerate(kind, [&](const Exercise& exercise) {
    if (next < positions.size() && positions[next] == position) {
      picked.push_back(exercise);
      ++next;
    }
    ++position;
  });
  return picked;
}

// `count` different places of `pool`, every set equally likely: a partial shuffle.
std::vector<Exercise> PickFromList(std::vector<Exercise> pool, std::uint64_t count,
                                   RandomSource& random) {
  std::vector<Exercise> picked;
  for (std::size_t i = 0; i < count; ++i) {
    std::swap(pool[i], pool[i + random.Below(pool.size() - i)]);
    picked.push_back(pool[i]);
  }
  return picked;
}

// Even shares of `count`, one at a time round the parts in a random order, skipping a part
// that has given all it has. `count` is at most the sum of `sizes`.
std::vector<std::uint64_t> Shares(int count, const std::vector<std::uint64_t>& sizes,
                                  RandomSource& random) {
  std::vector<std::size_t> order(sizes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  Shuffle(order, random);
  std::vector<std::uint64_t> shares(sizes.size(), 0);
  for (int given = 0; given < count;) {
    for (const std::size_t part : order) {
      if (given < count && shares[part] < sizes[part]) {
        ++shares[part];
        ++given;
      }
    }
  }
  return shares;
}

}  // namespace

bool Disjoint(const ExerciseKind& one, const ExerciseKind& other) {
  if (one.numbers.size() != other.numbers.size()) return true;
  // "(a ＋ b) × c" and "a ＋ b × c" are written differently: never the same exercise.
  if (one.brackets != other.brackets) return true;
  for (std::size_t i = 0; i < one.numbers.size(); ++i) {
    const auto [low, high] = Bounds(one.numbers[i]);
    const auto [otherLow, otherHigh] = Bounds(other.numbers[i]);
    if (high < otherLow || otherHigh < low) return true;
  }
  for (std::size_t step = 0; step < one.steps.size() && step < other.steps.size(); ++step) {
    const auto& signs = other.steps[step];
    const bool shared =
        std::any_of(one.steps[step].begin(), one.steps[step].end(), [&signs](Operation sign) {
          return std::find(signs.begin(), signs.end(), sign) != signs.end();
        });
    if (!shared) return true;
  }
  // 连加 and 加减混合: the same sign twice never meets two different signs.
  const auto pairing = [](SignPairing first, SignPairing second) {
    return first == SignPairing::Same && second == SignPairing::Different;
  };
  return one.numbers.size() == 3 && (pairing(one.signPairing, other.signPairing) ||
                                     pairing(other.signPairing, one.signPairing));
}

std::uint64_t CandidateCount(const ExerciseKind& kind) {
  std::uint64_t candidates = 1;
  const auto times = [&candidates](std::uint64_t factor) {
    candidates = factor != 0 && candidates > kEnumerationLimit * 16 / factor
                     ? kEnumerationLimit * 16
                     : candidates * factor;
  };
  for (const auto& step : kind.steps) times(step.size());
  for (const NumberChoice& choice : kind.numbers) {
    const std::int64_t step = std::max<std::int64_t>(1, choice.multipleOf);
    const std::int64_t span = choice.range.high - choice.range.low;
    times(!choice.only.empty() ? choice.only.size()
                               : static_cast<std::uint64_t>(std::max<std::int64_t>(0, span)) /
                                         static_cast<std::uint64_t>(step) +
                                     1);
  }
  return candidates;
}

std::optional<std::uint64_t> CountExercises(const ExerciseKind& kind) {
  if (CandidateCount(kind) > kEnumerationLimit) return std::nullopt;
  std::uint64_t count = 0;
  Enumerate(kind, [&count](const Exercise&) { ++count; });
  return count;
}

std::vector<Exercise> CollectExercises(const ExerciseKind& kind) {
  std::vector<Exercise> exercises;
  Enumerate(kind, [&exercises](const Exercise& exercise) { exercises.push_back(exercise); });
  return exercises;
}

ExerciseSpace::ExerciseSpace(std::vector<ExerciseKind> parts) : m_parts(std::move(parts)) {}

std::vector<bool> ExerciseSpace::Overlapping() const {
  std::vector<bool> overlapping(m_parts.size(), false);
  for (std::size_t i = 0; i < m_parts.size(); ++i) {
    for (std::size_t j = i + 1; j < m_parts.size(); ++j) {
      if (!Disjoint(m_parts[i], m_parts[j])) overlapping[i] = overlapping[j] = true;
    }
  }
  return overlapping;
}

std::vector<std::vector<Exercise>> ExerciseSpace::DistinctParts(
    const std::vector<bool>& listed) const {
  std::vector<std::vector<Exercise>> distinct(m_parts.size());
  ExerciseSet seen;
  for (std::size_t part = 0; part < m_parts.size(); ++part) {
    if (!listed[part]) continue;
    for (const Exercise& exercise : CollectExercises(m_parts[part])) {
      if (seen.insert(exercise).second) distinct[part].push_back(exercise);
    }
  }
  return distinct;
}

// A kind that shares no exercise with the others is counted and walked alone; kinds that may
// share are listed, so that a shared exercise belongs to the kind that lists it first.
ExerciseSpace::Sizes ExerciseSpace::PartSizes() const {
  Sizes sizes;
  sizes.listed = Overlapping();
  sizes.lists = DistinctParts(sizes.listed);
  for (std::size_t part = 0; part < m_parts.size(); ++part) {
    sizes.counts.push_back(sizes.listed[part] ? sizes.lists[part].size()
                                              : *CountExercises(m_parts[part]));
  }
  return sizes;
}

std::optional<std::uint64_t> ExerciseSpace::Count() const {
  for (const ExerciseKind& kind : m_parts) {
    if (CandidateCount(kind) > kEnumerationLimit) return std::nullopt;
  }
  std::uint64_t total = 0;
  for (const std::uint64_t size : PartSizes().counts) total += size;
  return total;
}

std::vector<DrawnExercise> ExerciseSpace::Draw(int count, RandomSource& random) const {
  if (count <= 0 || m_parts.empty()) return {};
  const bool countable = std::all_of(m_parts.begin(), m_parts.end(), [](const ExerciseKind& kind) {
    return CandidateCount(kind) <= kEnumerationLimit;
  });
  if (!countable) return DrawByTrying(count, random);

  Sizes sizes = PartSizes();
  std::uint64_t total = 0;
  for (const std::uint64_t size : sizes.counts) total += size;
  if (static_cast<std::uint64_t>(count) > total) return DrawWithRepeats(count, random);

  const std::vector<std::uint64_t> shares = Shares(count, sizes.counts, random);
  std::vector<DrawnExercise> drawn;
  for (std::size_t part = 0; part < m_parts.size(); ++part) {
    if (shares[part] == 0) continue;
    const std::vector<Exercise> picked =
        sizes.listed[part] ? PickFromList(std::move(sizes.lists[part]), shares[part], random)
                           : PickFromKind(m_parts[part], shares[part], sizes.counts[part], random);
    for (const Exercise& exercise : picked) drawn.push_back({exercise, part});
  }
  Shuffle(drawn, random);
  return drawn;
}

std::vector<DrawnExercise> ExerciseSpace::DrawWithRepeats(int count, RandomSource& random) const {
  std::vector<DrawnExercise> all;
  const std::vector<std::vector<Exercise>> parts =
      DistinctParts(std::vector<bool>(m_parts.size(), true));
  for (std::size_t part = 0; part < parts.size(); ++part) {
    for (const Exercise& exercise : parts[part]) all.push_back({exercise, part});
  }
  std::vector<DrawnExercise> drawn;
  if (all.empty()) return drawn;
  while (drawn.size() < static_cast<std::size_t>(count)) {
    Shuffle(all, random);
    // A new round may not open with the exercise that closed the last one.
    if (!drawn.empty() && all.size() > 1 && all.front().exercise == drawn.back().exercise) {
      std::swap(all.front(), all[1 + random.Below(all.size() - 1)]);
    }
    for (const DrawnExercise& exercise : all) {
      if (drawn.size() == static_cast<std::size_t>(count)) break;
      drawn.push_back(exercise);
    }
  }
  return drawn;
}

std::vector<DrawnExercise> ExerciseSpace::DrawByTrying(int count, RandomSource& random) const {
  constexpr std::uint64_t kTriesPerExercise = 2000;
  struct Candidates {
    std::array<std::vector<std::int64_t>, 3> values;
  };
  std::vector<Candidates> candidates(m_parts.size());
  for (std::size_t part = 0; part < m_parts.size(); ++part) {
    for (std::size_t i = 0; i < m_parts[part].numbers.size() && i < 3; ++i) {
      candidates[part].values[i] = ValuesOf(m_parts[part].numbers[i]);
    }
  }
  std::vector<DrawnExercise> drawn;
  ExerciseSet seen;
  const std::uint64_t tries = kTriesPerExercise * static_cast<std::uint64_t>(count);
  for (std::uint64_t attempt = 0; attempt < tries && drawn.size() < static_cast<std::size_t>(count);
       ++attempt) {
    const std::size_t part = drawn.size() % m_parts.size();
    const ExerciseKind& kind = m_parts[part];
    Exercise exercise;
    exercise.numberCount = static_cast<int>(kind.numbers.size());
    exercise.brackets = kind.brackets;
    for (std::size_t i = 0; i < kind.steps.size(); ++i) {
      exercise.signs[i] = kind.steps[i][random.Below(kind.steps[i].size())];
    }
    for (std::size_t i = 0; i < kind.numbers.size(); ++i) {
      const auto& values = candidates[part].values[i];
      if (values.empty()) break;
      exercise.numbers[i] = values[random.Below(values.size())];
    }
    if (Belongs(kind, exercise) && seen.insert(exercise).second) drawn.push_back({exercise, part});
  }
  return drawn;
}

}  // namespace tandrel::kinds
