#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel::kinds {

// A textbook exercise kind as data: what each step may do, where each number comes from and
// which rules an exercise must keep. The catalogue file describes kinds; nothing here knows
// about a particular unit.

enum class Operation : std::uint8_t { Add, Subtract, Multiply, Divide };

// Carrying in addition, borrowing in subtraction: the units column alone, and every column.
// "One" is exactly one column, the 一次进位 / 一次退位 of written three-digit sums.
enum class UnitsRule : std::uint8_t { Any, None, Must };
enum class ColumnsRule : std::uint8_t { Any, None, AtLeastOne, All, One };
struct Regrouping {
  UnitsRule units = UnitsRule::Any;
  ColumnsRule columns = ColumnsRule::Any;
};

enum class RemainderRule : std::uint8_t { None, Must, Any };
// The blank: the result, any one number, any place, or the number at one place.
enum class BlankPlace : std::uint8_t { Result, AnyNumber, Random, First, Second, Third };
// The signs of a three-number exercise: 连加、连减 use the same sign twice, 加减混合 two.
enum class SignPairing : std::uint8_t { Any, Same, Different };
// Brackets in a three-number exercise: none, (a○b)○c or a○(b○c). The bracketed step is worked
// first, whatever its signs.
enum class Grouping : std::uint8_t { None, First, Last };

struct ValueRange {
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::int64_t multipleOf = 1;  // 10: whole tens only, as a quotient of 整十数 by a table fact
  bool Holds(std::int64_t value) const {
    return value >= low && value <= high && value % multipleOf == 0;
  }
};

// The values one number may take: a range in steps of `multipleOf` (10 for 整十数), leaving
// out the multiples of `notMultipleOf` (100 keeps 整百数 out of 几百几十), or the listed values
// alone.
struct NumberChoice {
  ValueRange range;
  std::int64_t multipleOf = 1;
  std::vector<std::int64_t> only;
  std::int64_t notMultipleOf = 0;  // 0: none left out
};

// Two written numbers (0-based places) that make a round number together, the point of a 简便
// 计算 exercise (45 + 55 in 38 + 45 + 55, 25 × 4 in 25 × 7 × 4): added when the sign before the
// later one adds or subtracts, multiplied when it multiplies or divides.
struct RoundPair {
  std::size_t first = 0;
  std::size_t second = 1;
  std::int64_t multipleOf = 10;
  // Set, the pair is added (true) or multiplied whatever the signs: in a×b＋a×c, b＋c.
  std::optional<bool> added{};
};

// A comparison (比较大小): the exercise's value set against a right-hand side, a number or an
// expression of two numbers with its own signs and numbers, within `within` of the value so
// that the comparison is worth thinking about. The relation is drawn first (each of ＞, ＜, ＝
// alike where the right-hand side allows it), then a right-hand side that holds it.
struct Comparing {
  std::int64_t within = 1;
  std::vector<Operation> signs;       // empty: the right-hand side is one number
  std::vector<NumberChoice> numbers;  // two, with signs
};

// Exact kinds: decimals, fractions, percentages and ratios, each number drawn from a list of
// exact values and every step worked exactly (generation/ExactArithmetic.h).

// The fractions a number may be: 真分数 (less than 1), 假分数 (more than 1, not a whole
// number) or 带分数 (the same values written with their whole part).
enum class FractionShape : std::uint8_t { Proper, Improper, Mixed };

// The values one number of an exact kind may take, between `low` and `high` inclusive: whole
// numbers; decimals of `fewestPlaces` to `mostPlaces` places, the last place not 0 ("2.5", not
// "2.50"); fractions in lowest terms of the listed denominators; or percentages with up to
// `mostPlaces` places of their own ("12.5%").
struct ExactChoice {
  NumberKind kind = NumberKind::Whole;
  bool percent = false;
  int fewestPlaces = 0;
  int mostPlaces = 0;
  FractionShape shape = FractionShape::Proper;
  std::vector<std::int64_t> denominators;
  ExactNumber low = ExactNumber::Whole(0);
  ExactNumber high = ExactNumber::Whole(0);
};

// The fractions of an exercise share one denominator (同分母) or do not (异分母).
enum class SharedDenominator : std::uint8_t { Any, Same, Different };

// How the answer is written: the simplest form of the exercise's own numbers (a fraction in
// lowest terms where it has fractions, else a decimal without trailing zeros or a whole
// number); a fraction; a decimal; a mixed number where the fraction is improper (带分数); a
// percentage; a ratio in lowest whole terms (化简比); a recurring decimal (循环小数).
enum class AnswerForm : std::uint8_t {
  Simplest,
  Fraction,
  Decimal,
  Mixed,
  Percent,
  Ratio,
  Recurring
};

struct ExactRules {
  std::vector<ExactChoice> numbers;  // one per number of the kind
  // The two numbers are the terms of a ratio, written with "∶" (比): the kind's one step
  // divides.
  bool ratio = false;
  SharedDenominator denominators = SharedDenominator::Any;
  AnswerForm answer = AnswerForm::Simplest;
  std::optional<ExactNumber> resultLow;   // the result's value at least this
  std::optional<ExactNumber> resultHigh;  // and at most this
  std::optional<int> resultPlaces;        // the result a decimal of at most so many places
  std::optional<int> roundTo;  // 保留 N 位小数: the answer rounded half up, with ≈
  // The answer's numerator and denominator (a fraction's, or a ratio's two terms) at most this:
  // 化简比 to 3∶8 rather than 68∶143.
  std::optional<std::int64_t> termsTo;
  // 同分母分数加减 before 约分 is taught: the sum or difference over the shared denominator is
  // already in lowest terms (or a whole number).
  bool noReducing = false;
};

// An equation to solve (解方程, 解比例) made from a kind's exercise. Linear: the number at the
// kind's blank is the unknown x, the exercise's value the right-hand side (3×x＋5 is 3x＋5＝20).
// A proportion: the kind's exercise m×n÷p is x, printed as a proportion with x at term
// `unknown` (0 to 3), p as its partner (the other outer or inner term) and m, n in the other
// two places in order: 3×12÷4 with x third is 3∶4＝x∶12.
struct EquationRule {
  bool proportion = false;
  int unknown = 0;  // of a proportion
  bool operator==(const EquationRule&) const = default;
};

struct ExerciseKind {
  // One entry per step: the operations that step may use. One step for two numbers, two for
  // three; three numbers follow the usual precedence (× and ÷ before ＋ and －) unless brackets
  // say which step comes first.
  // Four numbers take three steps, in the order their brackets (`nested`) and precedence give.
  std::vector<std::vector<Operation>> steps;
  std::vector<NumberChoice> numbers;  // one more than steps
  Regrouping carry;                   // every addition step
  Regrouping borrow;                  // every subtraction step
  // The value of the step worked first (three numbers), of every step before the last (four).
  std::optional<ValueRange> intermediate;
  std::optional<ValueRange> result;
  std::optional<ValueRange> quotient;  // of every division step
  RemainderRule remainder = RemainderRule::None;
  bool noTrivialFactors = false;  // no 0 or 1 as a factor or divisor
  bool noSelfCancelling = false;  // no step a − a or a ÷ a
  SignPairing signPairing = SignPairing::Any;
  Grouping brackets = Grouping::None;
  // The brackets of a four-number exercise, inner ones first: [a－(b＋c)]÷d.
  std::vector<Brackets> nested;
  // Two places (0-based) that hold the same number: the common factor of a×b＋a×c.
  std::optional<std::array<std::size_t, 2>> sameNumbers;
  BlankPlace blank = BlankPlace::Result;
  std::optional<RoundPair> roundPair;
  // At most this share of the exercises drawn from the kind are trivial (see IsTrivial); none
  // when absent. Counting still counts them all.
  std::optional<double> trivialShare;
  // Set, every exercise is a comparison. The kind is counted by its left-hand sides: each is
  // drawn once, with one right-hand side.
  std::optional<Comparing> compare;
  // How its exercises are practised; none leaves it to the sheet (the window's vertical forms).
  std::optional<PracticeForm> form;
  // Set, the kind is exact: its numbers come from here (`numbers` holds one placeholder per
  // number, the single value 0) and its steps are worked exactly. No step may be empty but for
  // a kind of one number, which writes that number in another form (百分数 ↔ 小数 ↔ 分数).
  std::optional<ExactRules> exact;
  // Set, every exercise is an equation, solved in step lines under "解：".
  std::optional<EquationRule> equation;
};

// One exercise as written, left to right: numbers and signs. Shorter exercises leave the
// numbers and signs past their own unused (zero and Add).
struct Exercise {
  std::array<std::int64_t, 4> numbers{};
  std::array<Operation, 3> signs{};
  int numberCount = 2;
  Grouping brackets = Grouping::None;
  std::vector<Brackets> nested{};    // of four numbers
  std::vector<ExactNumber> exact{};  // the numbers of an exact kind, in place of `numbers`
  bool operator==(const Exercise&) const = default;
};

// The worked values of an exercise that keeps every rule of its kind.
struct Worked {
  std::int64_t value = 0;
  std::int64_t remainder = 0;          // of a final division
  std::optional<ExactNumber> exact{};  // an exact kind's answer, as written
  bool approximate = false;            // the answer is rounded (≈)
};

}  // namespace tandrel::kinds
