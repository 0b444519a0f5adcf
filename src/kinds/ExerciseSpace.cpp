#include "kinds/ExerciseSpace.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "generation/ExactArithmetic.h"
#include "kinds/ExactKinds.h"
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
    mix(static_cast<std::uint64_t>(exercise.signs[2]));
    mix(static_cast<std::uint64_t>(exercise.numberCount));
    mix(static_cast<std::uint64_t>(exercise.brackets));
    for (const ExactNumber& number : exercise.exact) {
      mix(static_cast<std::uint64_t>(number.units));
      mix(static_cast<std::uint64_t>(number.denominator) * 32 +
          static_cast<std::uint64_t>(number.places));
    }
    return static_cast<std::size_t>(hash);
  }
};
using ExerciseSet = std::unordered_set<Exercise, ExerciseHash>;

bool InRange(const std::optional<ValueRange>& range, std::int64_t value) {
  return !range || range->Holds(value);
}

// Every four-number exercise of the kind, each candidate tried in full: only small spaces of
// four numbers are walked (see Enumerable).
template <typename Visit>
void EnumerateFour(const ExerciseKind& kind, Visit&& visit) {
  std::array<std::vector<std::int64_t>, 4> values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ValuesOf(kind.numbers[i]);
  // A repeated number is walked once, at its first place.
  if (kind.sameNumbers) values[(*kind.sameNumbers)[1]] = {0};
  Exercise exercise;
  exercise.numberCount = 4;
  exercise.nested = kind.nested;
  auto& n = exercise.numbers;
  for (const Operation first : kind.steps[0]) {
    for (const Operation second : kind.steps[1]) {
      for (const Operation third : kind.steps[2]) {
        exercise.signs = {first, second, third};
        for (const std::int64_t a : values[0]) {
          for (const std::int64_t b : values[1]) {
            for (const std::int64_t c : values[2]) {
              for (const std::int64_t d : values[3]) {
                n = {a, b, c, d};
                if (kind.sameNumbers) {
                  const auto [first, second] = *kind.sameNumbers;
                  n[second] = n[first];
                  if (!Allows(kind.numbers[second], n[second])) continue;
                }
                if (Work(kind, exercise)) visit(exercise);
              }
            }
          }
        }
      }
    }
  }
}

// The candidate values of each number of an exact kind.
std::vector<std::vector<ExactNumber>> ExactCandidates(const ExerciseKind& kind) {
  std::vector<std::vector<ExactNumber>> values;
  for (const ExactChoice& choice : kind.exact->numbers) values.push_back(ExactValuesOf(choice));
  return values;
}

// The sign of each step of an exact kind at `index`, counting the combinations of its steps.
bool PickSigns(const ExerciseKind& kind, std::uint64_t index, Exercise& exercise) {
  for (std::size_t step = 0; step < kind.steps.size(); ++step) {
    const std::size_t choices = kind.steps[step].size();
    exercise.signs[step] = kind.steps[step][index % choices];
    index /= choices;
  }
  return index == 0;
}

// Every exercise of an exact kind: signs and numbers in a fixed order, each worked in full.
template <typename Visit>
void EnumerateExact(const ExerciseKind& kind, Visit&& visit) {
  const std::vector<std::vector<ExactNumber>> values = ExactCandidates(kind);
  Exercise exercise;
  exercise.numberCount = static_cast<int>(values.size());
  exercise.brackets = kind.brackets;
  exercise.exact.resize(values.size());
  if (std::any_of(values.begin(), values.end(), [](const auto& list) { return list.empty(); })) {
    return;
  }
  for (std::uint64_t signs = 0; PickSigns(kind, signs, exercise); ++signs) {
    std::vector<std::size_t> at(values.size(), 0);
    while (true) {
      for (std::size_t i = 0; i < values.size(); ++i) exercise.exact[i] = values[i][at[i]];
      if (WorkExact(kind, exercise)) visit(exercise);
      std::size_t place = values.size();
      while (place > 0 && ++at[place - 1] == values[place - 1].size()) at[--place] = 0;
      if (place == 0) break;
    }
  }
}

// Calls `visit` with every exercise of the kind, in a fixed order. The first step of a
// left-to-right exercise is checked once for all its third numbers.
template <typename Visit>
void Enumerate(const ExerciseKind& kind, Visit&& visit) {
  if (kind.exact) {
    EnumerateExact(kind, visit);
    return;
  }
  if (kind.numbers.size() == 4) {
    EnumerateFour(kind, visit);
    return;
  }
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
              if (!KeepsRoundPair(kind, exercise)) continue;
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
            if (!KeepsRoundPair(kind, exercise)) continue;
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

// The most trivial exercises `places` drawn from a kind may hold; the small allowance keeps a
// share such as 0.3 of 10 from rounding down to 2.
std::uint64_t TrivialAllowance(const ExerciseKind& kind, std::uint64_t places) {
  if (!kind.trivialShare) return places;
  return static_cast<std::uint64_t>(*kind.trivialShare * static_cast<double>(places) + 1e-9);
}

struct SplitByTrivial {
  std::vector<Exercise> plain;
  std::vector<Exercise> trivial;
};

SplitByTrivial Split(std::vector<Exercise> exercises) {
  SplitByTrivial split;
  for (Exercise& exercise : exercises) {
    (IsTrivial(exercise) ? split.trivial : split.plain).push_back(exercise);
  }
  return split;
}

// How many of `count` different exercises of a kind that keeps trivial ones to a share are
// trivial: as many as an even draw would give, but no more than the share allows, unless the
// plain ones run out.
std::uint64_t TrivialTaken(const ExerciseKind& kind, std::uint64_t count, std::uint64_t plain,
                           std::uint64_t trivial, RandomSource& random) {
  std::uint64_t even = 0;
  for (const std::uint64_t position : DistinctPositions(count, plain + trivial, random)) {
    if (position < trivial) ++even;
  }
  const std::uint64_t least = count > plain ? count - plain : 0;
  return std::max(least, std::min(even, TrivialAllowance(kind, count)));
}

// `count` different exercises of `pool`, keeping the kind's trivial share.
std::vector<Exercise> PickKeepingShare(const ExerciseKind& kind, std::vector<Exercise> pool,
                                       std::uint64_t count, RandomSource& random) {
  SplitByTrivial split = Split(std::move(pool));
  const std::uint64_t taken =
      TrivialTaken(kind, count, split.plain.size(), split.trivial.size(), random);
  std::vector<Exercise> picked = PickFromList(std::move(split.trivial), taken, random);
  const std::vector<Exercise> rest = PickFromList(std::move(split.plain), count - taken, random);
  picked.insert(picked.end(), rest.begin(), rest.end());
  return picked;
}

// The same for a kind walked rather than listed: one walk counts its trivial exercises, a
// second picks the chosen places among the trivial and among the plain ones.
std::vector<Exercise> WalkKeepingShare(const ExerciseKind& kind, std::uint64_t count,
                                       std::uint64_t total, RandomSource& random) {
  std::uint64_t trivial = 0;
  Enumerate(kind, [&trivial](const Exercise& exercise) { trivial += IsTrivial(exercise) ? 1 : 0; });
  const std::uint64_t taken = TrivialTaken(kind, count, total - trivial, trivial, random);
  const std::vector<std::uint64_t> trivialPlaces = DistinctPositions(taken, trivial, random);
  const std::vector<std::uint64_t> plainPlaces =
      DistinctPositions(count - taken, total - trivial, random);
  std::vector<Exercise> picked;
  std::array<std::uint64_t, 2> seen{};  // trivial, plain exercises walked past
  std::array<std::size_t, 2> next{};    // the next place wanted in each
  Enumerate(kind, [&](const Exercise& exercise) {
    const std::size_t group = IsTrivial(exercise) ? 0 : 1;
    const std::vector<std::uint64_t>& places = group == 0 ? trivialPlaces : plainPlaces;
    if (next[group] < places.size() && places[next[group]] == seen[group]) {
      picked.push_back(exercise);
      ++next[group];
    }
    ++seen[group];
  });
  return picked;
}

// How many of a kind's trivial exercises a round of repeated drawing takes beside all `plain`
// ones, so that every round keeps the kind's share.
std::uint64_t TrivialPerRound(const ExerciseKind& kind, std::uint64_t plain,
                              std::uint64_t trivial) {
  if (!kind.trivialShare || plain == 0 || *kind.trivialShare >= 1.0) return trivial;
  const double share = *kind.trivialShare;
  const auto most =
      static_cast<std::uint64_t>(share / (1.0 - share) * static_cast<double>(plain) + 1e-9);
  return std::min(trivial, most);
}

}  // namespace

bool Disjoint(const ExerciseKind& one, const ExerciseKind& other) {
  if (one.numbers.size() != other.numbers.size()) return true;
  // Exact exercises hold their numbers apart from whole-number ones.
  if (one.exact.has_value() != other.exact.has_value()) return true;
  // "(a ＋ b) × c" and "a ＋ b × c" are written differently: never the same exercise.
  if (one.brackets != other.brackets || one.nested != other.nested) return true;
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
  if (kind.exact) {
    for (const ExactChoice& choice : kind.exact->numbers) times(ExactValuesOf(choice).size());
    return candidates;
  }
  for (std::size_t place = 0; place < kind.numbers.size(); ++place) {
    // A repeated number is one candidate, not two.
    if (kind.sameNumbers && (*kind.sameNumbers)[1] == place) continue;
    const NumberChoice& choice = kind.numbers[place];
    const std::int64_t step = std::max<std::int64_t>(1, choice.multipleOf);
    const std::int64_t span = choice.range.high - choice.range.low;
    times(!choice.only.empty() ? choice.only.size()
                               : static_cast<std::uint64_t>(std::max<std::int64_t>(0, span)) /
                                         static_cast<std::uint64_t>(step) +
                                     1);
  }
  return candidates;
}

bool Enumerable(const ExerciseKind& kind) {
  if (kind.exact) return CandidateCount(kind) <= kExactEnumerationLimit;
  const std::uint64_t limit =
      kind.numbers.size() == 4 ? kFourNumberEnumerationLimit : kEnumerationLimit;
  return CandidateCount(kind) <= limit;
}

namespace {

// Counting walks every candidate, and the catalogue names the same kind and the same sheet of
// kinds many times (a unit and its term's revision sheet, the editions' shared units): each
// count is worked once in a program's life. A handful of kinds are kept, found by comparing.
template <typename Key>
class CountMemo {
 public:
  template <typename Work>
  std::optional<std::uint64_t> Find(const Key& key, const Work& work) {
    {
      const std::lock_guard lock(m_mutex);
      for (const auto& [known, count] : m_counts) {
        if (known == key) return count;
      }
    }
    const std::optional<std::uint64_t> count = work();
    const std::lock_guard lock(m_mutex);
    m_counts.emplace_back(key, count);
    return count;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::pair<Key, std::optional<std::uint64_t>>> m_counts;
};

std::optional<std::uint64_t> WalkAndCount(const ExerciseKind& kind) {
  if (!Enumerable(kind)) return std::nullopt;
  std::uint64_t count = 0;
  Enumerate(kind, [&count](const Exercise&) { ++count; });
  return count;
}

}  // namespace

std::optional<std::uint64_t> CountExercises(const ExerciseKind& kind) {
  static CountMemo<ExerciseKind> memo;
  return memo.Find(kind, [&kind] { return WalkAndCount(kind); });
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
    if (!Enumerable(kind)) return std::nullopt;
  }
  if (m_parts.size() == 1) return CountExercises(m_parts.front());
  static CountMemo<std::vector<ExerciseKind>> memo;
  return memo.Find(m_parts, [this] {
    std::uint64_t total = 0;
    for (const std::uint64_t size : PartSizes().counts) total += size;
    return std::optional<std::uint64_t>(total);
  });
}

std::vector<DrawnExercise> ExerciseSpace::Draw(int count, RandomSource& random) const {
  if (count <= 0 || m_parts.empty()) return {};
  const bool countable = std::all_of(m_parts.begin(), m_parts.end(), Enumerable);
  if (!countable) return DrawByTrying(count, random);

  Sizes sizes = PartSizes();
  std::uint64_t total = 0;
  for (const std::uint64_t size : sizes.counts) total += size;
  if (static_cast<std::uint64_t>(count) > total) return DrawWithRepeats(count, random);

  const std::vector<std::uint64_t> shares = Shares(count, sizes.counts, random);
  std::vector<DrawnExercise> drawn;
  for (std::size_t part = 0; part < m_parts.size(); ++part) {
    if (shares[part] == 0) continue;
    const ExerciseKind& kind = m_parts[part];
    std::vector<Exercise> picked;
    if (kind.trivialShare && sizes.listed[part]) {
      picked = PickKeepingShare(kind, std::move(sizes.lists[part]), shares[part], random);
    } else if (kind.trivialShare) {
      picked = WalkKeepingShare(kind, shares[part], sizes.counts[part], random);
    } else if (sizes.listed[part]) {
      picked = PickFromList(std::move(sizes.lists[part]), shares[part], random);
    } else {
      picked = PickFromKind(kind, shares[part], sizes.counts[part], random);
    }
    for (const Exercise& exercise : picked) drawn.push_back({exercise, part});
  }
  Shuffle(drawn, random);
  return drawn;
}

// Rounds: every plain exercise once a round, and of a kind that keeps trivial exercises to a
// share, only as many of its trivial ones as keep the round within it, taken in turn so that
// each comes before any comes again. The last, partial round takes plain ones first.
std::vector<DrawnExercise> ExerciseSpace::DrawWithRepeats(int count, RandomSource& random) const {
  const std::vector<std::vector<Exercise>> parts =
      DistinctParts(std::vector<bool>(m_parts.size(), true));
  std::vector<DrawnExercise> plain;
  std::vector<std::vector<Exercise>> trivial(parts.size());
  std::vector<std::uint64_t> perRound(parts.size(), 0);
  for (std::size_t part = 0; part < parts.size(); ++part) {
    SplitByTrivial split =
        m_parts[part].trivialShare ? Split(parts[part]) : SplitByTrivial{parts[part], {}};
    for (const Exercise& exercise : split.plain) plain.push_back({exercise, part});
    trivial[part] = std::move(split.trivial);
    Shuffle(trivial[part], random);
    perRound[part] = TrivialPerRound(m_parts[part], split.plain.size(), trivial[part].size());
  }
  std::vector<std::size_t> nextTrivial(parts.size(), 0);
  std::vector<DrawnExercise> drawn;
  const auto wanted = static_cast<std::size_t>(count);
  while (drawn.size() < wanted) {
    Shuffle(plain, random);
    std::vector<DrawnExercise> extra;
    for (std::size_t part = 0; part < parts.size(); ++part) {
      for (std::uint64_t taken = 0; taken < perRound[part]; ++taken) {
        extra.push_back({trivial[part][nextTrivial[part]], part});
        nextTrivial[part] = (nextTrivial[part] + 1) % trivial[part].size();
      }
    }
    const bool last = wanted - drawn.size() < plain.size() + extra.size();
    std::vector<DrawnExercise> mixed;
    if (!extra.empty()) {
      mixed = plain;
      Shuffle(extra, random);
      mixed.insert(mixed.end(), extra.begin(), extra.end());
      if (!last) Shuffle(mixed, random);
    }
    std::vector<DrawnExercise>& round = extra.empty() ? plain : mixed;
    if (round.empty()) return drawn;
    // A new round may not open with the exercise that closed the last one.
    const std::size_t group = last && plain.size() > 1 ? plain.size() : round.size();
    if (!drawn.empty() && group > 1 && round.front().exercise == drawn.back().exercise) {
      std::swap(round.front(), round[1 + random.Below(group - 1)]);
    }
    for (const DrawnExercise& exercise : round) {
      if (drawn.size() == wanted) break;
      drawn.push_back(exercise);
    }
  }
  return drawn;
}

std::vector<DrawnExercise> ExerciseSpace::DrawByTrying(int count, RandomSource& random) const {
  constexpr std::uint64_t kTriesPerExercise = 2000;
  struct Candidates {
    std::array<std::vector<std::int64_t>, 4> values;
    std::vector<std::vector<ExactNumber>> exact;
  };
  std::vector<Candidates> candidates(m_parts.size());
  for (std::size_t part = 0; part < m_parts.size(); ++part) {
    if (m_parts[part].exact) candidates[part].exact = ExactCandidates(m_parts[part]);
    for (std::size_t i = 0; i < m_parts[part].numbers.size() && i < 4; ++i) {
      candidates[part].values[i] = ValuesOf(m_parts[part].numbers[i]);
    }
  }
  // The parts take turns, so each gets at most a share rounded up of the places.
  const std::uint64_t places =
      (static_cast<std::uint64_t>(count) + m_parts.size() - 1) / m_parts.size();
  std::vector<std::uint64_t> trivialAllowed;
  for (const ExerciseKind& kind : m_parts) trivialAllowed.push_back(TrivialAllowance(kind, places));
  std::vector<std::uint64_t> trivialDrawn(m_parts.size(), 0);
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
    exercise.nested = kind.nested;
    for (std::size_t i = 0; i < kind.steps.size(); ++i) {
      exercise.signs[i] = kind.steps[i][random.Below(kind.steps[i].size())];
    }
    for (std::size_t i = 0; i < kind.numbers.size(); ++i) {
      const auto& values = candidates[part].values[i];
      if (values.empty()) break;
      exercise.numbers[i] = values[random.Below(values.size())];
    }
    for (const std::vector<ExactNumber>& values : candidates[part].exact) {
      if (values.empty()) break;
      exercise.exact.push_back(values[random.Below(values.size())]);
    }
    // The repeated number is drawn once: a×b＋a×c.
    if (kind.sameNumbers) {
      exercise.numbers[(*kind.sameNumbers)[1]] = exercise.numbers[(*kind.sameNumbers)[0]];
    }
    if (!Belongs(kind, exercise)) continue;
    const bool trivial = kind.trivialShare && IsTrivial(exercise);
    if (trivial && trivialDrawn[part] >= trivialAllowed[part]) continue;
    if (seen.insert(exercise).second) {
      drawn.push_back({exercise, part});
      if (trivial) ++trivialDrawn[part];
    }
  }
  return drawn;
}

}  // namespace tandrel::kinds
