/*
 * Checks the whole-number exercise space against an independent reading of the rules,
 * test_support::Holds. Kinds are built with Between, Only and Kind. BruteForceCount tries every
 * sign and number and counts what Holds accepts; CountExercises, CollectExercises and
 * ExerciseSpace::Count must agree with it. Further tests pin the working order of brackets,
 * trivial exercises, carry and borrow column masks, and how sheets are drawn: no repeat until
 * every exercise has come once, no two equal in a row, uniform frequencies, fair sharing among
 * kinds and a cap on trivial exercises. Key turns an exercise into a string for sets and maps.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "kinds/ExerciseRules.h"
#include "kinds/ExerciseSpace.h"
#include "kinds/IndependentCheck.h"

namespace tandrel::kinds {
namespace {

using test_support::Holds;

// Every whole number from low to high inclusive that is a multiple of multipleOf, with no listed
// values; the braces fill the range, multipleOf and the list in that order.
NumberChoice Between(std::int64_t low, std::int64_t high, std::int64_t multipleOf = 1) {
  return {{low, high}, multipleOf, {}};
}
// Only the listed values, with the range left empty; BruteForceCount uses the list's minimum and
// maximum instead.
NumberChoice Only(std::vector<std::int64_t> values) { return {{}, 1, std::move(values)}; }

ExerciseKind Kind(std::vector<std::vector<Operation>> steps, std::vector<NumberChoice> numbers) {
  ExerciseKind kind;
  kind.steps = std::move(steps);
  kind.numbers = std::move(numbers);
  return kind;
}

// Sign choices for one step: add or subtract, or any of the four.
const std::vector<Operation> kAddSub{Operation::Add, Operation::Subtract};
const std::vector<Operation> kAll{Operation::Add, Operation::Subtract, Operation::Multiply,
                                  Operation::Divide};

// Every sign and number combination, checked by the independent reading.
std::uint64_t BruteForceCount(const ExerciseKind& kind) {
  std::uint64_t count = 0;
  // Listed values are scanned from their smallest to their largest, so the values between them are
  // tried too and left to Holds to reject.
  const auto range = [](const NumberChoice& choice) {
    if (choice.only.empty()) return std::pair{choice.range.low, choice.range.high};
    return std::pair{*std::min_element(choice.only.begin(), choice.only.end()),
                     *std::max_element(choice.only.begin(), choice.only.end())};
  };
  Exercise exercise;
  exercise.numberCount = static_cast<int>(kind.numbers.size());
  // The kind's brackets are copied so Holds works the steps in the kind's order.
  exercise.brackets = kind.brackets;
  const auto [a0, a1] = range(kind.numbers[0]);
  const auto [b0, b1] = range(kind.numbers[1]);
  const auto [c0, c1] = exercise.numberCount == 3 ? range(kind.numbers[2])
                                                  : std::pair<std::int64_t, std::int64_t>{0, 0};
  // Both steps try all four signs, whatever the kind allows. For two numbers the second sign is
  // fixed at Add and the third number at 0, so each two-number exercise is tried once, not four
  // times. The cost is up to sixteen times the product of the range sizes, so kinds here must stay
  // small.
  for (const Operation first : kAll) {
    for (const Operation second : kAll) {
      if (exercise.numberCount == 2 && second != Operation::Add) continue;
      exercise.signs = {first, second};
      for (auto a = a0; a <= a1; ++a) {
        for (auto b = b0; b <= b1; ++b) {
          for (auto c = c0; c <= c1; ++c) {
            exercise.numbers = {a, b, exercise.numberCount == 3 ? c : 0};
            if (Holds(kind, exercise)) ++count;
          }
        }
      }
    }
  }
  return count;
}

struct CountCase {
  const char* name;
  ExerciseKind kind;
};

// Kinds small enough to brute-force, each testing one rule: carry and borrow by units or columns,
// remainders, sign pairing, precedence, brackets, listed factors, left-out multiples and round
// pairs.
std::vector<CountCase> SmallKinds() {
  std::vector<CountCase> cases;
  const auto add = [&cases](const char* name, ExerciseKind kind) {
    cases.push_back({name, std::move(kind)});
  };
  ExerciseKind within10 = Kind({kAddSub}, {Between(0, 10), Between(0, 10)});
  within10.result = ValueRange{0, 10};
  add("within_ten_add_sub", within10);

  // 9 plus any of 1 to 9 reaches at least 10, so every pair carries in the units.
  ExerciseKind nine = Kind({{Operation::Add}}, {Only({9}), Between(1, 9)});
  nine.carry.units = UnitsRule::Must;
  add("nine_plus_must_carry", nine);

  ExerciseKind teens = Kind({{Operation::Subtract}}, {Between(10, 40), Between(1, 19)});
  teens.borrow.units = UnitsRule::Must;
  teens.noSelfCancelling = true;
  add("borrow_in_units", teens);

  ExerciseKind allColumns = Kind({{Operation::Add}}, {Between(10, 99), Between(1, 99)});
  allColumns.carry.columns = ColumnsRule::All;
  add("carry_in_every_column", allColumns);

  ExerciseKind noColumns = Kind({{Operation::Subtract}}, {Between(100, 160), Between(10, 60)});
  noColumns.borrow.columns = ColumnsRule::None;
  add("no_borrow_anywhere", noColumns);

  // Both numbers are at least 50, so the tens column always carries, as in 50 + 60.
  ExerciseKind oneColumn = Kind({{Operation::Add}}, {Between(50, 99), Between(50, 99)});
  oneColumn.carry.columns = ColumnsRule::AtLeastOne;
  oneColumn.carry.units = UnitsRule::None;
  add("carry_not_in_units_but_somewhere", oneColumn);

  ExerciseKind tens = Kind({kAddSub}, {Between(0, 100, 10), Between(0, 100, 10)});
  tens.noSelfCancelling = true;
  tens.result = ValueRange{0, 100};
  add("multiples_of_ten", tens);

  ExerciseKind remainder = Kind({{Operation::Divide}}, {Between(1, 60), Between(0, 9)});
  remainder.remainder = RemainderRule::Must;
  remainder.quotient = ValueRange{1, 9};
  add("remainder_must", remainder);

  ExerciseKind exact = Kind({{Operation::Divide}}, {Between(0, 60), Between(0, 9)});
  exact.noTrivialFactors = true;
  exact.noSelfCancelling = true;
  add("exact_division_without_trivial_divisors", exact);

  ExerciseKind anyRemainder = Kind({{Operation::Divide}}, {Between(0, 50), Between(1, 12)});
  anyRemainder.remainder = RemainderRule::Any;
  add("remainder_any", anyRemainder);

  ExerciseKind chain = Kind({kAddSub, kAddSub}, {Between(0, 10), Between(0, 10), Between(0, 10)});
  chain.signPairing = SignPairing::Same;
  chain.intermediate = ValueRange{0, 10};
  chain.result = ValueRange{0, 10};
  add("chain_same_signs", chain);

  // Copied from chain, so its intermediate and result bounds carry over; only the pairing and the
  // borrow rule change.
  ExerciseKind mixed = chain;
  mixed.signPairing = SignPairing::Different;
  mixed.borrow.units = UnitsRule::None;
  add("mixed_signs_no_borrow", mixed);

  ExerciseKind precedence = Kind({kAll, kAll}, {Between(0, 12), Between(0, 12), Between(0, 12)});
  precedence.result = ValueRange{0, 30};
  precedence.noTrivialFactors = true;
  add("every_sign_with_precedence", precedence);

  // Copies of precedence that add brackets around one step, each with one more rule.
  ExerciseKind bracketFirst = precedence;
  bracketFirst.brackets = Grouping::First;
  bracketFirst.intermediate = ValueRange{2, 9};
  add("brackets_around_the_first_step", bracketFirst);

  ExerciseKind bracketLast = precedence;
  bracketLast.brackets = Grouping::Last;
  bracketLast.noSelfCancelling = true;
  bracketLast.borrow.units = UnitsRule::None;
  add("brackets_around_the_last_step", bracketLast);

  ExerciseKind products = Kind({{Operation::Multiply}}, {Only({2, 3, 4}), Between(0, 9)});
  products.noTrivialFactors = true;
  add("listed_factors", products);

  ExerciseKind once = Kind({kAddSub}, {Between(100, 180), Between(1, 95)});
  once.carry.columns = ColumnsRule::One;
  once.borrow.columns = ColumnsRule::One;
  add("exactly_one_column_regroups", once);

  // Multiples of 10 from 100 to 600 without the multiples of 100: 110 to 190, 210 to 290 and so
  // on, with 600 itself left out.
  NumberChoice hundredsAndTens = Between(100, 600, 10);
  hundredsAndTens.notMultipleOf = 100;
  add("multiples_of_a_hundred_left_out", Kind({kAddSub}, {hundredsAndTens, hundredsAndTens}));

  ExerciseKind roundSum =
      Kind({kAll, kAll}, {Between(1, 30), Between(1, 30), Between(1, 30)});  // 1 + 13 + 7
  roundSum.roundPair = RoundPair{1, 2, 10};
  add("second_and_third_make_a_round_number", roundSum);

  ExerciseKind roundProduct = Kind({{Operation::Multiply}, {Operation::Multiply}},
                                   {Only({25, 5}), Between(2, 12), Only({4, 2})});
  roundProduct.roundPair = RoundPair{0, 2, 100};  // 25 × 7 × 4, never 5 × 7 × 2
  add("first_and_third_make_a_round_product", roundProduct);
  return cases;
}

TEST(ExerciseCount, MatchesBruteForceOnSmallKinds) {
  for (const CountCase& row : SmallKinds()) {
    SCOPED_TRACE(row.name);
    const std::uint64_t expected = BruteForceCount(row.kind);
    // Ensures each kind admits at least one exercise, since an empty kind would let every count
    // agree trivially; each listed exercise must also pass the independent reading.
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(CountExercises(row.kind), expected);
    const std::vector<Exercise> all = CollectExercises(row.kind);
    EXPECT_EQ(all.size(), expected);
    for (const Exercise& exercise : all) ASSERT_TRUE(Holds(row.kind, exercise));
  }
}

// The bracketed step is worked first, and the kind's rules (intermediate, no borrowing below
// zero, exact division) apply to it as the step worked first.
TEST(BracketedExercise, WorksTheBracketedStepFirst) {
  constexpr auto kAdd = Operation::Add;
  constexpr auto kSub = Operation::Subtract;
  constexpr auto kMul = Operation::Multiply;
  constexpr auto kDiv = Operation::Divide;
  struct Case {
    const char* name;
    Grouping brackets;
    std::array<Operation, 3> signs;
    std::array<std::int64_t, 4> numbers;
    std::optional<std::int64_t> value;
    std::optional<ValueRange> intermediate = std::nullopt;
  };
  // Worked values: (3+4)×5 = 35, 3×(4+5) = 27, 9−(5−3) = 7 and 48÷(2×3) = 8. 9−(3−5) fails because
  // the bracketed step goes below zero, though the whole would be 11. 50÷(3+4) fails because 50 is
  // not a multiple of 7. The intermediate range applies to the bracketed step: 7 lies in 7..7,
  // while 4+5 = 9 lies outside 10..12.
  const std::vector<Case> cases = {
      {"sum_times", Grouping::First, {kAdd, kMul}, {3, 4, 5}, 35},
      {"times_sum", Grouping::Last, {kMul, kAdd}, {3, 4, 5}, 27},
      {"difference_of_difference", Grouping::Last, {kSub, kSub}, {9, 5, 3}, 7},
      {"quotient_by_product", Grouping::Last, {kDiv, kMul}, {48, 2, 3}, 8},
      {"difference_divided", Grouping::First, {kSub, kDiv}, {20, 4, 4}, 4},
      {"divided_by_difference", Grouping::Last, {kDiv, kSub}, {36, 9, 5}, 9},
      {"sum_minus_sum", Grouping::Last, {kSub, kAdd}, {50, 12, 8}, 30},
      {"bracketed_step_below_zero", Grouping::Last, {kSub, kSub}, {9, 3, 5}, std::nullopt},
      {"bracketed_division_not_exact", Grouping::Last, {kDiv, kAdd}, {50, 3, 4}, std::nullopt},
      {"intermediate_is_the_bracketed_step",
       Grouping::First,
       {kAdd, kMul},
       {3, 4, 5},
       35,
       ValueRange{7, 7}},
      {"intermediate_outside_its_range",
       Grouping::Last,
       {kMul, kAdd},
       {3, 4, 5},
       std::nullopt,
       ValueRange{10, 12}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ExerciseKind kind = Kind({kAll, kAll}, {Between(0, 100), Between(0, 100), Between(0, 100)});
    kind.brackets = row.brackets;
    kind.intermediate = row.intermediate;
    // The unused fourth number stays 0.
    const Exercise exercise{row.numbers, row.signs, 3, row.brackets};
    const std::optional<Worked> worked = Work(kind, exercise);
    ASSERT_EQ(worked.has_value(), row.value.has_value());
    // Starts at −1 so that a Holds call that never writes the value cannot match.
    std::int64_t independent = -1;
    EXPECT_EQ(Holds(kind, exercise, &independent), row.value.has_value());
    if (!row.value) continue;
    EXPECT_EQ(worked->value, *row.value);
    EXPECT_EQ(independent, *row.value);
  }
}

TEST(BracketedExercise, KindsBracketedDifferentlyShareNoExercise) {
  // The same signs and numbers, once plain and once bracketed as (a + b) × c, share no exercise,
  // so the space's count is the sum of the two.
  ExerciseKind plain = Kind({{Operation::Add}, {Operation::Multiply}},
                            {Between(1, 5), Between(1, 5), Between(2, 5)});
  ExerciseKind bracketed = plain;
  bracketed.brackets = Grouping::First;
  EXPECT_TRUE(Disjoint(plain, bracketed));
  const ExerciseSpace space({plain, bracketed});
  EXPECT_EQ(space.Count(), *CountExercises(plain) + *CountExercises(bracketed));
}

TEST(ExerciseCount, SaysManyBeyondTheEnumerationLimit) {
  // About a million values on each side leave CountExercises without a count, yet 200 draws still
  // give 200 distinct valid pairs.
  ExerciseKind huge = Kind({{Operation::Multiply}}, {Between(0, 999'999), Between(0, 999'999)});
  EXPECT_FALSE(CountExercises(huge).has_value());
  ExerciseSpace space({huge});
  RandomSource random(3);
  const std::vector<DrawnExercise> drawn = space.Draw(200, random);
  ASSERT_EQ(drawn.size(), 200u);
  std::set<std::tuple<std::int64_t, std::int64_t>> seen;
  for (const DrawnExercise& item : drawn) {
    EXPECT_TRUE(Holds(huge, item.exercise));
    seen.emplace(item.exercise.numbers[0], item.exercise.numbers[1]);
  }
  EXPECT_EQ(seen.size(), 200u);
}

Exercise Three(std::int64_t a, Operation first, std::int64_t b, Operation second, std::int64_t c) {
  Exercise exercise;
  exercise.numbers = {a, b, c};
  exercise.signs = {first, second};
  exercise.numberCount = 3;
  return exercise;
}
// A two-number exercise in the shape BruteForceCount uses, with second sign Add and third number
// 0; numberCount keeps its default.
Exercise Two(std::int64_t a, Operation sign, std::int64_t b) {
  Exercise exercise;
  exercise.numbers = {a, b, 0};
  exercise.signs = {sign, Operation::Add};
  return exercise;
}

TEST(TrivialExercises, AreTheOnesThatNeedNoThought) {
  using O = Operation;
  // The trivial cases add or take 0, multiply or divide by 1, take a number from itself, divide a
  // number by itself, undo a step with the next one, or reach 0, as in 3 + 4 − 7 and 20 − 4 × 5.
  // The engine's IsTrivial and test_support::Trivial must agree on each case.
  const std::vector<std::tuple<const char*, Exercise, bool>> cases{
      {"7÷7＋93", Three(7, O::Divide, 7, O::Add, 93), true},
      {"5＋0", Two(5, O::Add, 0), true},
      {"6－6", Two(6, O::Subtract, 6), true},
      {"1×8", Two(1, O::Multiply, 8), true},
      {"9÷1", Two(9, O::Divide, 1), true},
      {"3＋4－7", Three(3, O::Add, 4, O::Subtract, 7), true},
      {"8－3＋3", Three(8, O::Subtract, 3, O::Add, 3), true},
      {"5×9÷5", Three(5, O::Multiply, 9, O::Divide, 5), true},
      {"21÷7×7", Three(21, O::Divide, 7, O::Multiply, 7), true},
      {"20－4×5", Three(20, O::Subtract, 4, O::Multiply, 5), true},
      {"4×6÷3", Three(4, O::Multiply, 6, O::Divide, 3), false},
      {"36÷4×2", Three(36, O::Divide, 4, O::Multiply, 2), false},
      {"38＋45＋55", Three(38, O::Add, 45, O::Add, 55), false},
      {"10－3－2", Three(10, O::Subtract, 3, O::Subtract, 2), false},
      {"9＋5", Two(9, O::Add, 5), false},
  };
  for (const auto& [text, exercise, trivial] : cases) {
    EXPECT_EQ(IsTrivial(exercise), trivial) << text;
    EXPECT_EQ(test_support::Trivial(exercise), trivial) << text;
  }
}

TEST(CarryAndBorrowColumns, MarkEveryColumnThatRegroups) {
  // Bit i stands for column i, units first. 358 + 267 carries in the units (15) and tens (12) but
  // not the hundreds (6), giving 0b011. 995 + 5 carries in all three columns. 503 − 278 borrows in
  // the units and in the tens, whose 0 has lent, giving 0b011. 100 − 1 likewise borrows in the
  // units and tens only.
  EXPECT_EQ(CarryColumns(9, 5), 0b1u);
  EXPECT_EQ(CarryColumns(358, 267), 0b011u);
  EXPECT_EQ(CarryColumns(995, 5), 0b111u);
  EXPECT_EQ(CarryColumns(12, 3), 0u);
  EXPECT_EQ(BorrowColumns(503, 278), 0b011u);
  EXPECT_EQ(BorrowColumns(100, 1), 0b011u);
  EXPECT_EQ(BorrowColumns(15, 8), 0b1u);
  EXPECT_EQ(BorrowColumns(58, 23), 0u);
}

// The signs as their integer values, then all three numbers, so a two-number exercise includes its
// fixed Add and trailing 0.
std::string Key(const Exercise& exercise) {
  return std::to_string(static_cast<int>(exercise.signs[0])) +
         std::to_string(static_cast<int>(exercise.signs[1])) + ":" +
         std::to_string(exercise.numbers[0]) + "," + std::to_string(exercise.numbers[1]) + "," +
         std::to_string(exercise.numbers[2]);
}

TEST(ExerciseDraw, NoRepeatBeforeEveryExerciseHasComeOnce) {
  ExerciseKind kind = Kind({kAddSub}, {Between(0, 10), Between(0, 10)});
  kind.result = ValueRange{0, 10};
  const ExerciseSpace space({kind});
  // The within-ten kind's count sets the length of each round.
  const std::uint64_t total = *space.Count();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    RandomSource random(seed);
    // Up to the count, then three rounds and a bit more.
    for (const int count : {static_cast<int>(total), static_cast<int>(total * 3 + 7)}) {
      const std::vector<DrawnExercise> drawn = space.Draw(count, random);
      ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
      std::set<std::string> round;
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(Holds(kind, drawn[i].exercise));
        // A new round starts every total draws. Within a round no exercise may repeat, and no
        // exercise may follow itself, even across the edge of a round.
        if (i % total == 0) round.clear();
        EXPECT_TRUE(round.insert(Key(drawn[i].exercise)).second) << "repeat at " << i;
        if (i > 0) {
          EXPECT_NE(Key(drawn[i].exercise), Key(drawn[i - 1].exercise));
        }
      }
    }
  }
}

TEST(ExerciseDraw, TwoExercisesAlternateWhenRepeatsAreAllowed) {
  // Only 1 + 1 and 1 + 2 exist, so banning an immediate repeat forces them to alternate over all
  // 50 draws.
  ExerciseKind two = Kind({{Operation::Add}}, {Only({1}), Between(1, 2)});
  RandomSource random(9);
  const std::vector<DrawnExercise> drawn = ExerciseSpace({two}).Draw(50, random);
  ASSERT_EQ(drawn.size(), 50u);
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_NE(drawn[i].exercise, drawn[i - 1].exercise);
  }
}

// Pearson's statistic of how often each exercise is among the first `count` drawn; with 35
// degrees of freedom, 66.6 is the 0.1 % point.
double ChiSquare(const ExerciseSpace& space, int count, int sheets, std::uint64_t seed) {
  // Needs a counted space. Every exercise must be seen at least once, since one that is never
  // drawn would add nothing to the sum. With 10 per sheet over 3000 sheets and 36 exercises, each
  // is expected 10·3000/36 ≈ 833.3 times.
  const std::uint64_t total = *space.Count();
  std::map<std::string, int> seen;
  RandomSource random(seed);
  for (int sheet = 0; sheet < sheets; ++sheet) {
    for (const DrawnExercise& item : space.Draw(count, random)) ++seen[Key(item.exercise)];
  }
  EXPECT_EQ(seen.size(), total);
  const double expected = static_cast<double>(count) * sheets / static_cast<double>(total);
  double statistic = 0;
  for (const auto& [key, observed] : seen) {
    statistic += (observed - expected) * (observed - expected) / expected;
  }
  return statistic;
}

TEST(ExerciseDraw, EveryExerciseIsEquallyLikely) {
  ExerciseKind times =
      Kind({{Operation::Multiply}}, {Between(2, 7), Between(2, 7)});  // 36 exercises
  const ExerciseSpace space({times});
  ASSERT_EQ(space.Count(), 36u);
  for (const std::uint64_t seed : {11ull, 12ull, 13ull}) {
    EXPECT_LT(ChiSquare(space, 10, 3000, seed), 66.6) << "seed " << seed;
  }
}

TEST(ExerciseDraw, EveryPlaceOfTheSheetIsEquallyLikely) {
  ExerciseKind times = Kind({{Operation::Multiply}}, {Between(2, 7), Between(2, 7)});
  const ExerciseSpace space({times});
  std::map<std::string, int> first;
  RandomSource random(21);
  // Only the first exercise of each five-exercise sheet is tallied. 7200 sheets over 36 exercises
  // give 200 expected each, and 36 outcomes again give 35 degrees of freedom.
  for (int sheet = 0; sheet < 7200; ++sheet) ++first[Key(space.Draw(5, random).front().exercise)];
  double statistic = 0;
  for (const auto& [key, observed] : first)
    statistic += (observed - 200.0) * (observed - 200.0) / 200.0;
  EXPECT_EQ(first.size(), 36u);
  EXPECT_LT(statistic, 66.6);
}

TEST(ExerciseDraw, SeveralKindsShareTheSheetEvenly) {
  // 8 exercises: 9 + 2 to 9 + 9.
  ExerciseKind small = Kind({{Operation::Add}}, {Only({9}), Between(2, 9)});  // 8 exercises
  ExerciseKind large = Kind({{Operation::Multiply}}, {Between(2, 9), Between(2, 9)});
  ExerciseKind overlapping =
      Kind({{Operation::Add}}, {Between(8, 9), Between(2, 3)});  // shares 9+2, 9+3
  const ExerciseSpace space({small, large, overlapping});
  // The overlapping kind's 9 + 2 and 9 + 3 are counted once, with the small kind, leaving it 8 + 2
  // and 8 + 3 of its own.
  EXPECT_EQ(space.Count(), 8u + 64u + 2u);
  RandomSource random(5);
  const std::vector<DrawnExercise> drawn = space.Draw(30, random);
  std::array<int, 3> perPart{};
  std::set<std::string> keys;
  for (const DrawnExercise& item : drawn) {
    ++perPart[item.part];
    EXPECT_TRUE(Holds(space.Parts()[item.part], item.exercise));
    EXPECT_TRUE(keys.insert(Key(item.exercise)).second);
  }
  // The overlapping kind has only its two own exercises; the rest is split evenly.
  EXPECT_EQ(perPart[2], 2);
  // Of the 28 draws left, an even split would give 14 each, but the small kind has only 8, so the
  // large kind takes the other 20.
  EXPECT_EQ(perPart[0], 8);
  EXPECT_EQ(perPart[1], 20);
}

TEST(ExerciseDraw, DisjointKindsAreCountedWithoutListing) {
  ExerciseKind product =
      Kind({{Operation::Multiply}, kAddSub}, {Between(2, 9), Between(2, 9), Between(1, 20)});
  product.result = ValueRange{0, 100};
  ExerciseKind added =
      Kind({kAddSub, {Operation::Multiply}}, {Between(1, 20), Between(2, 9), Between(2, 9)});
  added.result = ValueRange{0, 100};
  // a × b ± c and a ± b × c put the product on different steps, so no exercise belongs to both,
  // while a kind is never disjoint with itself. The space's count is then the sum of the two
  // brute-force counts.
  EXPECT_TRUE(Disjoint(product, added));
  EXPECT_FALSE(Disjoint(product, product));
  const ExerciseSpace space({product, added});
  EXPECT_EQ(space.Count(), BruteForceCount(product) + BruteForceCount(added));
}

// A kind that keeps trivial exercises to a share: every sheet keeps it, up to the count
// without repeats, beyond it with the plain exercises coming round first; counting still
// counts every exercise.
TEST(ExerciseDraw, TrivialExercisesKeepToTheirShare) {
  ExerciseKind withinTen = Kind({kAddSub}, {Between(0, 10), Between(0, 10)});
  withinTen.result = ValueRange{0, 10};
  // Brute force counts trivial exercises too, and Count must match it whatever the share.
  const std::uint64_t everything = BruteForceCount(withinTen);
  struct Case {
    const char* name;
    double share;
    int count;
  };
  for (const Case& row : {Case{"a_sheet_within_the_count", 0.1, 60}, Case{"none_at_all", 0.0, 60},
                          Case{"a_third", 0.3, 40}, Case{"beyond_the_count", 0.1, 1000}}) {
    SCOPED_TRACE(row.name);
    ExerciseKind kind = withinTen;
    kind.trivialShare = row.share;
    const ExerciseSpace space({kind});
    EXPECT_EQ(space.Count(), everything);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      RandomSource random(seed);
      const std::vector<DrawnExercise> drawn = space.Draw(row.count, random);
      ASSERT_EQ(drawn.size(), static_cast<std::size_t>(row.count));
      int trivial = 0;
      std::set<std::string> keys;
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(Holds(kind, drawn[i].exercise));
        trivial += test_support::Trivial(drawn[i].exercise) ? 1 : 0;
        // Exercises must be unique only while the sheet fits in the space; the 1000 case goes past
        // it and is checked for immediate repeats only.
        if (static_cast<std::uint64_t>(row.count) <= everything) {
          EXPECT_TRUE(keys.insert(Key(drawn[i].exercise)).second) << i;
        }
        if (i > 0) {
          EXPECT_NE(Key(drawn[i].exercise), Key(drawn[i - 1].exercise));
        }
      }
      // The cap is floor(share × count): 6 of 60 at 0.1, 12 of 40 at 0.3, and none at 0. The 1e-9
      // keeps a product that lands just below a whole number from losing one.
      EXPECT_LE(trivial, static_cast<int>(row.share * row.count + 1e-9));
    }
  }
}

// When a sheet asks for more than the plain exercises, trivial ones fill the rest rather than
// any exercise coming twice.
TEST(ExerciseDraw, TrivialExercisesFillWhatPlainOnesCannot) {
  ExerciseKind times = Kind({{Operation::Multiply}}, {Between(1, 3), Between(1, 3)});
  times.trivialShare = 0.1;  // 4 plain of 9: 2×2, 2×3, 3×2, 3×3
  RandomSource random(4);
  const std::vector<DrawnExercise> drawn = ExerciseSpace({times}).Draw(7, random);
  std::set<std::string> keys;
  int trivial = 0;
  for (const DrawnExercise& item : drawn) {
    keys.insert(Key(item.exercise));
    trivial += test_support::Trivial(item.exercise) ? 1 : 0;
  }
  // Seven distinct exercises drawn from four plain ones need three trivial ones, above the 0.7
  // that the share alone would allow.
  EXPECT_EQ(keys.size(), 7u);
  EXPECT_EQ(trivial, 3);
}

}  // namespace
}  // namespace tandrel::kinds
