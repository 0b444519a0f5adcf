/*
 * Checks exercises against a kind's rules on its own, so tests need not trust the engine. Holds is
 * the entry point: it tests each number and sign, then works the exercise step by step through
 * StepHolds. StepHolds checks each single step, using RegroupingHolds for carries and borrows
 * written digit by digit. Four-number exercises are first written out as text by WrittenFour, then
 * read back by FourReader, whose recorded steps FourHolds checks in order. Trivial reuses the same
 * reader and the same working order to flag exercises that teach nothing.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kinds/ExerciseKind.h"

namespace tandrel::test_support {

// A second reading of a kind's rules, written apart from the engine: it works an exercise the
// way a child does (brackets first, then products, then left to right) and checks carries and
// borrows on the written digits. The sweeps and brute-force counts trust this, not the engine.

inline std::string Padded(std::int64_t value, std::size_t width) {
  // Left-pads with zeros to `width`; a number already that wide or wider comes back unchanged, so
  // 7 at width 3 gives "007".
  std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

// Columns (from the units, 0 first) where a written addition carries or subtraction borrows.
inline std::vector<bool> Regrouped(std::int64_t left, std::int64_t right, bool add) {
  // Both operands are padded to the longer one's digit count, so a missing digit counts as 0 in
  // that column.
  const std::size_t width = std::max(std::to_string(left).size(), std::to_string(right).size());
  const std::string x = Padded(left, width);
  const std::string y = Padded(right, width);
  std::vector<bool> columns;
  int pending = 0;
  for (std::size_t k = 0; k < width; ++k) {
    const int dx = x[width - 1 - k] - '0';
    const int dy = y[width - 1 - k] - '0';
    // `pending` is the carry or borrow going into the next column. For 38 + 45: units 8 + 5 = 13
    // carries, tens 3 + 4 + 1 = 8 does not, giving {true, false}. For 52 − 17: units 2 < 7
    // borrows, tens 5 − 1 ≥ 1 does not.
    pending = add ? (dx + dy + pending >= 10) : (dx - pending < dy);
    columns.push_back(pending != 0);
  }
  return columns;
}

// Tests the units rule first, then the columns rule. The width is at least one digit, so
// `columns[0]` always exists.
inline bool RegroupingHolds(const kinds::Regrouping& rule, std::int64_t left, std::int64_t right,
                            bool add) {
  const std::vector<bool> columns = Regrouped(left, right, add);
  const bool any = std::find(columns.begin(), columns.end(), true) != columns.end();
  if (rule.units == kinds::UnitsRule::Must && !columns[0]) return false;
  if (rule.units == kinds::UnitsRule::None && columns[0]) return false;
  // Index of the top digit of the larger addend, or of the minuend. "All" requires every column
  // below it to regroup, so 38 + 45 (top 1, column 0 carries) passes.
  const std::size_t top = std::to_string(add ? std::max(left, right) : left).size() - 1;
  switch (rule.columns) {
    case kinds::ColumnsRule::Any:
      return true;
    case kinds::ColumnsRule::None:
      return !any;
    case kinds::ColumnsRule::AtLeastOne:
      return any;
    case kinds::ColumnsRule::One:
      return std::count(columns.begin(), columns.end(), true) == 1;
    case kinds::ColumnsRule::All:
      // For one-digit numbers the checked range is empty and all_of is true, so `any` is what
      // still demands a carry somewhere.
      return any && std::all_of(columns.begin(), columns.begin() + static_cast<long>(top),
                                [](bool carried) { return carried; });
  }
  return true;
}

// One worked operation as it happens, with the operands it actually saw; `last` marks the step
// that gives the final answer.
struct Step {
  kinds::Operation sign;
  std::int64_t left;
  std::int64_t right;
  // Only the last step may leave a remainder in a division.
  bool last;
};

// A range that is not set lets every value through.
inline bool InRange(const std::optional<kinds::ValueRange>& range, std::int64_t value) {
  return !range || (value >= range->low && value <= range->high);
}

// Works one step into `value` (and `remainder` for division) and says whether the kind allows it.
// The outputs are written even when the step is refused.
inline bool StepHolds(const kinds::ExerciseKind& kind, const Step& step, std::int64_t& value,
                      std::int64_t& remainder) {
  remainder = 0;
  switch (step.sign) {
    case kinds::Operation::Add:
      value = step.left + step.right;
      return RegroupingHolds(kind.carry, step.left, step.right, true);
    case kinds::Operation::Subtract:
      value = step.left - step.right;
      // Subtraction may not go below zero; with noSelfCancelling, a − a is refused as well.
      if (value < 0 || (kind.noSelfCancelling && value == 0)) return false;
      return RegroupingHolds(kind.borrow, step.left, step.right, false);
    case kinds::Operation::Multiply:
      value = step.left * step.right;
      // With noTrivialFactors both factors must be at least 2, so 1 × 7 is refused.
      return !kind.noTrivialFactors || (step.left > 1 && step.right > 1);
    case kinds::Operation::Divide:
      // A division by zero is always refused, and with noTrivialFactors so is ÷ 1.
      // noSelfCancelling then refuses a ÷ a.
      if (step.right == 0 || (kind.noTrivialFactors && step.right == 1)) return false;
      if (kind.noSelfCancelling && step.left == step.right) return false;
      value = step.left / step.right;
      remainder = step.left % step.right;
      if (remainder >= step.right) return false;
      if (!InRange(kind.quotient, value)) return false;
      // Steps before the last must divide exactly. The last step follows the rule: Any takes every
      // remainder, None takes only 0, and any other setting needs one above 0, so 47 ÷ 5 = 9 r 2
      // passes but 45 ÷ 5 does not.
      if (!step.last || kind.remainder == kinds::RemainderRule::None) return remainder == 0;
      return kind.remainder == kinds::RemainderRule::Any || remainder > 0;
  }
  return false;
}

// A non-empty `only` list replaces every other test. Otherwise the value must be in range and a
// multiple of multipleOf, and notMultipleOf excludes its multiples when it is not 0. So 120 passes
// 110~990 (×10, not ×100), but 200 fails.
inline bool InChoice(const kinds::NumberChoice& choice, std::int64_t value) {
  if (!choice.only.empty()) {
    return std::find(choice.only.begin(), choice.only.end(), value) != choice.only.end();
  }
  const bool leftOut = choice.notMultipleOf != 0 && value % choice.notMultipleOf == 0;
  return value >= choice.range.low && value <= choice.range.high &&
         value % choice.multipleOf == 0 && !leftOut;
}

inline bool IsProduct(kinds::Operation sign) {
  return sign == kinds::Operation::Multiply || sign == kinds::Operation::Divide;
}

// 38 + 45 + 55 pairs 45 and 55 by adding; 25 × 7 × 4 pairs 25 and 4 by multiplying.
inline bool RoundPairHolds(const kinds::ExerciseKind& kind, const kinds::Exercise& exercise) {
  if (!kind.roundPair) return true;
  const auto& pair = *kind.roundPair;
  const std::int64_t x = exercise.numbers[pair.first];
  const std::int64_t y = exercise.numbers[pair.second];
  // The sign before the second number of the pair decides whether the pair is multiplied or added.
  // In 38 + 45 + 55 that is the second sign, giving 100.
  const std::int64_t made = IsProduct(exercise.signs[pair.second - 1]) ? x * y : x + y;
  return made % pair.multipleOf == 0;
}

// A four-number exercise written out as a child reads it, "[386-(93+29)]/8" (ASCII signs), and
// read back by a small parser: brackets, then × and ÷, then ＋ and －, each from the left.
inline std::string WrittenFour(const kinds::Exercise& exercise) {
  // Indexed by the Operation's underlying value, so the enum must run Add, Subtract, Multiply,
  // Divide for the right sign to be written.
  static constexpr char kSigns[] = {'+', '-', '*', '/'};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += kSigns[static_cast<int>(exercise.signs[static_cast<std::size_t>(i - 1)])];
    std::string opening;
    std::string closing;
    // Outer brackets are listed last: they open before and close after the inner ones.
    for (const Brackets& brackets : exercise.nested) {
      const char open = brackets.shape == BracketShape::Square ? '[' : '(';
      const char close = brackets.shape == BracketShape::Square ? ']' : ')';
      // Inserting at the front puts later (outer) openers before earlier ones. Appending closers
      // puts later ones after, so round 1..2 inside square 0..2 gives "[386-(93+29)]".
      if (brackets.first == i) opening.insert(opening.begin(), open);
      if (brackets.last == i) closing.push_back(close);
    }
    text += opening + std::to_string(exercise.numbers[static_cast<std::size_t>(i)]) + closing;
  }
  return text;
}

// A recursive-descent reader over the text from WrittenFour. Sum handles + and −, Product handles
// × and ÷, and Factor handles numbers and brackets, so each level binds tighter than the one above
// it. Every operation is appended to `steps` in the order it is worked.
class FourReader {
 public:
  explicit FourReader(std::string text) : m_text(std::move(text)) {}
  // The value, each step taken kept in order; nothing for a division by zero or bad text.
  std::optional<std::int64_t> Read() {
    const auto value = Sum();
    // Text left over after a complete sum, such as a stray closer, makes the whole read fail.
    if (m_at != m_text.size()) return std::nullopt;
    return value;
  }
  std::vector<Step> steps;

 private:
  std::optional<std::int64_t> Take(char sign, std::int64_t left, std::int64_t right) {
    const kinds::Operation operation = sign == '+'   ? kinds::Operation::Add
                                       : sign == '-' ? kinds::Operation::Subtract
                                       : sign == '*' ? kinds::Operation::Multiply
                                                     : kinds::Operation::Divide;
    // The step is recorded before the division-by-zero test, so a failed read still lists the step
    // that failed. Its `last` flag is left for the caller to set.
    steps.push_back({operation, left, right, false});
    if (sign == '+') return left + right;
    if (sign == '-') return left - right;
    if (sign == '*') return left * right;
    // A zero divisor gives no value, and Sum and Product then stop and pass the empty value up.
    if (right == 0) return std::nullopt;
    return left / right;
  }
  // Left-associative: "386-93+29" works 386 − 93 first, then adds 29.
  std::optional<std::int64_t> Sum() {
    auto value = Product();
    while (value && m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) {
      const char sign = m_text[m_at++];
      const auto right = Product();
      value = right ? Take(sign, *value, *right) : std::nullopt;
    }
    return value;
  }
  // Same loop as Sum one level down, so in "2+3*4" the product 3 × 4 is recorded before the
  // addition.
  std::optional<std::int64_t> Product() {
    auto value = Factor();
    while (value && m_at < m_text.size() && (m_text[m_at] == '*' || m_text[m_at] == '/')) {
      const char sign = m_text[m_at++];
      const auto right = Factor();
      value = right ? Take(sign, *value, *right) : std::nullopt;
    }
    return value;
  }
  // A bracket must be closed by its own shape: "(1+2]" fails.
  std::optional<std::int64_t> Factor() {
    if (m_at < m_text.size() && (m_text[m_at] == '(' || m_text[m_at] == '[')) {
      const char close = m_text[m_at++] == '(' ? ')' : ']';
      const auto value = Sum();
      // For "[386-(93+29)]/8" the steps come out as 93 + 29 = 122, 386 − 122 = 264 and 264 ÷ 8 =
      // 33.
      if (m_at >= m_text.size() || m_text[m_at] != close) return std::nullopt;
      ++m_at;
      return value;
    }
    std::size_t end = m_at;
    while (end < m_text.size() && m_text[end] >= '0' && m_text[end] <= '9') ++end;
    if (end == m_at) return std::nullopt;
    // Only a run of digits is accepted, so a sign or a space at this point fails the read.
    const std::int64_t value = std::stoll(m_text.substr(m_at, end - m_at));
    m_at = end;
    return value;
  }
  std::string m_text;
  std::size_t m_at = 0;
};

// Every step of a four-number exercise keeps the kind's rules; the steps before the last its
// intermediate range.
inline bool FourHolds(const kinds::ExerciseKind& kind, const kinds::Exercise& exercise,
                      std::int64_t& result) {
  // sameNumbers names two positions in the exercise that must hold the same number.
  if (kind.sameNumbers &&
      exercise.numbers[(*kind.sameNumbers)[0]] != exercise.numbers[(*kind.sameNumbers)[1]]) {
    return false;
  }
  if (kind.roundPair) {
    const auto& pair = *kind.roundPair;
    const std::int64_t x = exercise.numbers[pair.first];
    const std::int64_t y = exercise.numbers[pair.second];
    // An `added` setting on the pair overrides the choice made from the sign between the pair.
    const bool added = pair.added.value_or(!IsProduct(exercise.signs[pair.second - 1]));
    if ((added ? x + y : x * y) % pair.multipleOf != 0) return false;
  }
  FourReader reader(WrittenFour(exercise));
  // Four numbers joined by three signs must give exactly three steps.
  if (!reader.Read() || reader.steps.size() != 3) return false;
  for (std::size_t i = 0; i < reader.steps.size(); ++i) {
    Step step = reader.steps[i];
    step.last = i + 1 == reader.steps.size();
    std::int64_t rest = 0;
    // Every step must divide exactly, even the last, so a four-number exercise never has a
    // remainder. `result` ends as the last step's value.
    if (!StepHolds(kind, step, result, rest) || rest != 0) return false;
    if (!step.last && !InRange(kind.intermediate, result)) return false;
  }
  return true;
}

// Whether `exercise` is one of the kind's, and its value and remainder when it is.
inline bool Holds(const kinds::ExerciseKind& kind, const kinds::Exercise& exercise,
                  std::int64_t* value = nullptr, std::int64_t* remainder = nullptr) {
  // Checks the shape first: the number count, the bracket grouping, each number against its choice
  // and each sign against the signs allowed at its step. After that it works the exercise by its
  // count: two, four, or (otherwise) three numbers.
  const std::size_t count = static_cast<std::size_t>(exercise.numberCount);
  if (count != kind.numbers.size() || exercise.brackets != kind.brackets) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!InChoice(kind.numbers[i], exercise.numbers[i])) return false;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const auto& signs = kind.steps[i];
    if (std::find(signs.begin(), signs.end(), exercise.signs[i]) == signs.end()) return false;
  }
  const auto& n = exercise.numbers;
  const auto& s = exercise.signs;
  std::int64_t result = 0;
  std::int64_t rest = 0;
  // With two numbers the only step is also the last, so its remainder is kept in `rest`.
  if (count == 2) {
    if (!StepHolds(kind, {s[0], n[0], n[1], true}, result, rest)) return false;
  } else if (count == 4) {
    // Bracket placement for four numbers must match the kind exactly before any step is worked.
    if (exercise.nested != kind.nested || !FourHolds(kind, exercise, result)) return false;
  } else {
    if (!RoundPairHolds(kind, exercise)) return false;
    if (kind.signPairing == kinds::SignPairing::Same && s[0] != s[1]) return false;
    if (kind.signPairing == kinds::SignPairing::Different && s[0] == s[1]) return false;
    // Brackets are worked first; without them a product after a sum is.
    const bool productSecond = kind.brackets == kinds::Grouping::None
                                   ? IsProduct(s[1]) && !IsProduct(s[0])
                                   : kind.brackets == kinds::Grouping::Last;
    std::int64_t middle = 0;
    std::int64_t unused = 0;
    // For 30 + 4 × 5 the inner step is 4 × 5 = 20 and the outer is 30 + 20. With brackets not at
    // the end, the first pair is worked first, so (40 − 4) × 3 is 36, then 108.
    const Step inner =
        productSecond ? Step{s[1], n[1], n[2], false} : Step{s[0], n[0], n[1], false};
    // The inner value must lie in the kind's intermediate range, if it has one.
    if (!StepHolds(kind, inner, middle, unused) || !InRange(kind.intermediate, middle))
      return false;
    const Step outer =
        productSecond ? Step{s[0], n[0], middle, true} : Step{s[1], middle, n[2], true};
    if (!StepHolds(kind, outer, result, rest)) return false;
  }
  // The final value is checked against the kind's result range only after every step has passed.
  if (!InRange(kind.result, result)) return false;
  // Both outputs are optional and are written only once the exercise is accepted.
  if (value) *value = result;
  if (remainder) *remainder = rest;
  return true;
}

// An exercise that writes a 0, works a step a − a, a ÷ a, × 1 or ÷ 1 (products first), or
// whose second step undoes its first: 8 － 3 ＋ 3, 4 × 6 ÷ 4, 36 ÷ 4 × 4.
inline bool Trivial(const kinds::Exercise& exercise) {
  using kinds::Operation;
  const auto& n = exercise.numbers;
  const auto& s = exercise.signs;
  const auto pointless = [](Operation sign, std::int64_t left, std::int64_t right) {
    return (sign == Operation::Subtract && left == right) ||
           (sign == Operation::Divide && (left == right || right == 1)) ||
           (sign == Operation::Multiply && (left == 1 || right == 1));
  };
  const auto work = [](Operation sign, std::int64_t left, std::int64_t right) -> std::int64_t {
    if (sign == Operation::Add) return left + right;
    if (sign == Operation::Subtract) return left - right;
    if (sign == Operation::Multiply) return left * right;
    return left / right;
  };
  // Only the first numberCount entries are looked at. Ruling out zeros here also means `work`
  // below never divides by zero.
  if (std::count(n.begin(), n.begin() + exercise.numberCount, 0) > 0) return true;
  if (exercise.numberCount == 2) return pointless(s[0], n[0], n[1]);
  if (exercise.numberCount == 4) {
    // The read may fail, but the steps it recorded up to that point are still tested.
    FourReader reader(WrittenFour(exercise));
    reader.Read();
    return std::any_of(reader.steps.begin(), reader.steps.end(), [&](const Step& step) {
      return pointless(step.sign, step.left, step.right);
    });
  }
  // The same working order as in Holds, but taken from the exercise's own bracket grouping.
  const bool secondFirst = exercise.brackets == kinds::Grouping::None
                               ? IsProduct(s[1]) && !IsProduct(s[0])
                               : exercise.brackets == kinds::Grouping::Last;
  if (secondFirst) {
    return pointless(s[1], n[1], n[2]) || pointless(s[0], n[0], work(s[1], n[1], n[2]));
  }
  // Undoing only counts when the steps are worked left to right. 8 − 3 + 3 and 36 ÷ 4 × 4 repeat
  // the second number, while 4 × 6 ÷ 4 repeats either factor.
  const bool undone = (s[0] == Operation::Add && s[1] == Operation::Subtract && n[1] == n[2]) ||
                      (s[0] == Operation::Subtract && s[1] == Operation::Add && n[1] == n[2]) ||
                      (s[0] == Operation::Multiply && s[1] == Operation::Divide &&
                       (n[0] == n[2] || n[1] == n[2])) ||
                      (s[0] == Operation::Divide && s[1] == Operation::Multiply && n[1] == n[2]);
  // The second step is tested on the first step's value, so 3 × 4 ÷ 12 is caught as 12 ÷ 12.
  return undone || pointless(s[0], n[0], n[1]) || pointless(s[1], work(s[0], n[0], n[1]), n[2]);
}

}  // namespace tandrel::test_support
