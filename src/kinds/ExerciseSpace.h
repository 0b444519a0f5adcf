#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "generation/RandomSource.h"
#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// Kinds whose candidate numbers and signs multiply beyond this are not enumerated: their
// count is "many" and their exercises are found by drawing and checking.
inline constexpr std::uint64_t kEnumerationLimit = std::uint64_t{1} << 26;

// Four numbers are tried candidate by candidate, so fewer of them are enumerated; a larger
// space of four numbers is "many" and drawn by trying.
inline constexpr std::uint64_t kFourNumberEnumerationLimit = std::uint64_t{1} << 20;

// Whether the kind is counted exactly and walked (its candidates within the limit).
bool Enumerable(const ExerciseKind& kind);

// The number of sign and number combinations a kind's rules are tried on.
std::uint64_t CandidateCount(const ExerciseKind& kind);

// The exact number of distinct exercises of a kind; nothing ("many") beyond the limit.
std::optional<std::uint64_t> CountExercises(const ExerciseKind& kind);

// Every exercise of an enumerable kind, in a fixed order.
std::vector<Exercise> CollectExercises(const ExerciseKind& kind);

// No exercise can belong to both kinds: they differ in the number of numbers, some number's
// ranges do not meet, some step has no sign in common, or one pairs the same signs and the
// other different ones.
bool Disjoint(const ExerciseKind& one, const ExerciseKind& other);

struct DrawnExercise {
  Exercise exercise;
  std::size_t part = 0;  // which kind of the space it came from
};

// The distinct exercises of one kind, or of several kinds on one sheet (a revision sheet),
// where an exercise that two kinds share belongs to the one listed first.
class ExerciseSpace {
 public:
  explicit ExerciseSpace(std::vector<ExerciseKind> parts);

  const std::vector<ExerciseKind>& Parts() const { return m_parts; }

  // The number of distinct exercises; nothing when it is too large to count.
  std::optional<std::uint64_t> Count() const;

  // `count` exercises in random order. Up to Count(), no exercise appears twice and every
  // set of exercises is equally likely (with several kinds, each kind gets an even share as
  // far as its exercises reach). Beyond Count(), every exercise appears once before any
  // appears again, and no exercise follows itself. A space too large to count draws and
  // checks candidates, giving up after a bounded number of tries: fewer may come back.
  // A kind with a trivial share keeps its trivial exercises within that share of its places
  // (unless its plain ones run out before Count()); beyond Count(), its plain exercises come
  // round once a round, its trivial ones in turn, only as many as the share allows.
  std::vector<DrawnExercise> Draw(int count, RandomSource& random) const;

 private:
  struct Sizes {
    std::vector<bool> listed;                  // the kinds that may share exercises
    std::vector<std::vector<Exercise>> lists;  // their exercises, each once
    std::vector<std::uint64_t> counts;         // every kind's distinct exercises
  };
  std::vector<bool> Overlapping() const;
  std::vector<std::vector<Exercise>> DistinctParts(const std::vector<bool>& listed) const;
  Sizes PartSizes() const;
  std::vector<DrawnExercise> DrawWithRepeats(int count, RandomSource& random) const;
  std::vector<DrawnExercise> DrawByTrying(int count, RandomSource& random) const;

  std::vector<ExerciseKind> m_parts;
};

}  // namespace tandrel::kinds
