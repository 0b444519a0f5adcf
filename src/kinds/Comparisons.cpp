/*
 * Draws the right-hand side of a comparison exercise. Candidates gathers every plain number, or
 * every one-step expression of the rule, whose value lies within rule.within of the left value,
 * each tagged with its relation to that value. DrawComparison then picks a relation and a
 * candidate holding it. RightKind turns the rule's signs and numbers into an exercise kind, so the
 * shared collection and working code enumerates the expressions.
 */
#include "kinds/Comparisons.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kinds/ExerciseRules.h"
#include "kinds/ExerciseSpace.h"

namespace tandrel::kinds {

namespace {

// The right-hand sides as a kind of their own: one step of the rule's signs and numbers, never
// a − a or a ÷ a, which say nothing about the left-hand side.
ExerciseKind RightKind(const Comparing& rule) {
  ExerciseKind kind;
  kind.noSelfCancelling = true;
  kind.steps = {rule.signs};
  kind.numbers = rule.numbers;
  return kind;
}

struct Candidate {
  Comparison side;
  std::int64_t value = 0;
};

// Every right-hand side within reach of `value`.
std::vector<Candidate> Candidates(const Comparing& rule, const Exercise& written,
                                  std::int64_t value, const std::optional<ValueRange>& numbers) {
  std::vector<Candidate> candidates;
  if (rule.signs.empty()) {
    // With no range, the reach runs from 0 to value + within, and the loop starts at the larger of
    // its low end and value − within. For example, value 7 and within 2 give the numbers 5 to 9.
    const ValueRange reach = numbers.value_or(ValueRange{0, value + rule.within});
    for (std::int64_t right = std::max(reach.low, value - rule.within);
         right <= std::min(reach.high, value + rule.within); ++right) {
      candidates.push_back({{{ExactNumber::Whole(right)}, {}, RelationOf(value, right)}, right});
    }
    return candidates;
  }
  const ExerciseKind kind = RightKind(rule);
  for (const Exercise& right : CollectExercises(kind)) {
    const auto worked = Work(kind, right);
    // Expressions that cannot be worked, or whose value falls outside the window, are dropped.
    if (!worked || worked->value < value - rule.within || worked->value > value + rule.within) {
      continue;
    }
    // An expression equal to the left-hand side as written is skipped, though an equal value
    // written differently stays.
    if (right == written) continue;
    Comparison side{{ExactNumber::Whole(right.numbers[0]), ExactNumber::Whole(right.numbers[1])},
                    {SignOf(right.signs[0])},
                    RelationOf(value, worked->value)};
    candidates.push_back({std::move(side), worked->value});
  }
  return candidates;
}

}  // namespace

Relation RelationOf(std::int64_t left, std::int64_t right) {
  if (left > right) return Relation::Greater;
  return left < right ? Relation::Less : Relation::Equal;
}

std::optional<Comparison> DrawComparison(const Comparing& rule, const Exercise& written,
                                         std::int64_t value,
                                         const std::optional<ValueRange>& numbers,
                                         RandomSource& random) {
  const std::vector<Candidate> candidates = Candidates(rule, written, value, numbers);
  std::vector<Relation> relations{Relation::Greater, Relation::Less, Relation::Equal};
  while (!relations.empty()) {
    // The pick is uniform over the relations still left, so once one is removed each remaining
    // relation gets half the chance.
    const auto pick = static_cast<std::size_t>(random.Below(relations.size()));
    const Relation relation = relations[pick];
    std::vector<const Candidate*> holding;
    for (const Candidate& candidate : candidates) {
      if (candidate.side.relation == relation) holding.push_back(&candidate);
    }
    if (!holding.empty())
      return holding[static_cast<std::size_t>(random.Below(holding.size()))]->side;
    // A relation no candidate holds is removed, so each is tried at most once and the loop ends
    // after three misses.
    relations.erase(relations.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Reached only when no candidates exist at all.
  return std::nullopt;
}

}  // namespace tandrel::kinds
