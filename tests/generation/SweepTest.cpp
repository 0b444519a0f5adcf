// Generates 1000 exercises for every combination of operations, carry, borrow and division
// kinds, two or three numbers, mixed or not, every blank place and digit counts 1 to 3 (plus
// a few nine-digit settings), and checks each exercise with rules written out here, apart
// from the generators: value, no negative value, ranges, carry and borrow, exactly one blank.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "generation/Generation.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using test_support::RecordingDialogs;

// Marks a text that Parse cannot read. Every text Parse accepts gives a value of 0 or more, so -1
// cannot be mistaken for a real number.
constexpr std::int64_t kNoNumber = -1;

// Plain decimal digits without a leading zero; kNoNumber for anything else.
std::int64_t Parse(const std::string& text) {
  // Rejects an empty text, a text longer than 19 characters (the digit count of the largest
  // std::int64_t) and any leading zero except the single "0". For example, "07" gives kNoNumber
  // and "0" gives 0.
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return kNoNumber;
  std::int64_t value = 0;
  for (char c : text) {
    // Any sign, space or dot rejects the text. A result with a remainder such as "3...2" is
    // therefore never parsed; CheckResult compares it as text instead.
    if (c < '0' || c > '9') return kNoNumber;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Counts the characters of the decimal text. For example, 0 gives 1 and 450 gives 3.
int DigitCount(std::int64_t n) { return static_cast<int>(std::to_string(n).size()); }

// Gives 10 to the power digits by repeated multiplication, so Power10(3) is 1000. A count of 0 or
// below gives 1.
std::int64_t Power10(int digits) {
  std::int64_t p = 1;
  while (digits-- > 0) p *= 10;
  return p;
}

// Uses trial division up to the square root. For 9, k=3 divides, so the result is true. For 7, k=2
// fails and 3*3 > 7 ends the loop, so the result is false. Values 0 to 3 are never composite.
bool IsCompositeNumber(std::int64_t n) {
  if (n < 4) return false;
  for (std::int64_t k = 2; k * k <= n; ++k) {
    if (n % k == 0) return true;
  }
  return false;
}

// What a case asks for, as the checker understands it.
struct Rules {
  // The four ticked operation boxes and the mixing box, as the window's check boxes would hold
  // them.
  bool add = false, subtract = false, multiply = false, divide = false, mixed = false;
  // 2 or 3. The checker reads the third number and second sign only when this is 3.
  int operandCount = 2;
  // Mode indexes: carry 0..3 (none, with carry, random, one digit), borrow 0..2 (none, with
  // borrow, random) and division 0..2 (exact, remainder, either), in the order TestName's tables
  // name them.
  int carry = 0, borrow = 0, division = 0;
  // Upper bounds for sums and minuends. MakeCase overwrites them with one of its four limit pairs.
  int addLimit = 20, subLimit = 10;
  // Set when the digit setting asks for random lengths. The checker then uses mulBound or divBound
  // instead of the fixed digit counts.
  bool mulRandom = false, divRandom = false;
  // mul1 and mul2 are the fixed digit counts of the two factors, and div1 and div2 those of the
  // dividend and divisor. The bounds are digit counts for random lengths; a bound of 3 allows
  // values below 1000.
  int mul1 = 1, mul2 = 1, div1 = 1, div2 = 1, mulBound = 3, divBound = 3;
};

// The texts of an exercise's line, from its first number to its result, every blank showing its
// value.
using Fields = std::array<std::string, kRowPartCount>;
// Reads each part of the row with PartText. The checker relies on this layout: 0 first number, 1
// first sign, 2 second number, 3 second sign, 4 third number, 5 "=", 6 result.
Fields FieldsOf(const Exercise& exercise) {
  Fields fields;
  for (int part = 0; part < kRowPartCount; ++part) {
    fields[static_cast<std::size_t>(part)] = PartText(exercise, part);
  }
  return fields;
}

// Keeps a case's Rules and the first rule an exercise breaks. Check clears the error, runs the
// step checks in computation order, and returns early wherever a later check would compute with
// unparsed or zero values. Expect only records the first failure, so the returned text names the
// earliest broken rule.
class ExerciseChecker {
 public:
  explicit ExerciseChecker(const Rules& rules) : m_rules(rules) {}

  // Empty when the exercise (all fields shown) keeps every rule.
  std::string Check(const Fields& f) {
    // The same checker is used for all 1000 exercises. Without this reset, one failure would be
    // reported for every exercise after it.
    m_error.clear();
    const bool three = m_rules.operandCount == 3;
    Expect(f[5] == "=", "equals sign");
    Expect(IsTicked(f[1]), "first sign");
    // The result field is left out because a division with remainder writes it as "q...r", which
    // Parse rejects.
    const std::int64_t x = Parse(f[0]), y = Parse(f[2]);
    Expect(x != kNoNumber && y != kNoNumber, "number texts");
    if (!three) {
      // Two-number rows must leave the second sign and third number empty. The early return keeps
      // kNoNumber values out of the arithmetic below.
      Expect(f[3].empty() && f[4].empty(), "two-number fields");
      if (!m_error.empty()) return m_error;
      CheckFirstStep(f[1], x, y);
      CheckResult(f[1], x, y, f[6]);
      return m_error;
    }
    // From here on, the row has three numbers.
    const std::int64_t z = Parse(f[4]);
    Expect(z != kNoNumber && IsTicked(f[3]), "third number and second sign");
    // Unmixed three-number rows repeat one operation, such as 5＋3＋2, never 5＋3－2.
    if (!m_rules.mixed) Expect(f[1] == f[3], "equal signs without mixing");
    // Shown as z ＋ x × y, computed as x × y first.
    const bool reordered = (f[1] == kPlus || f[1] == kMinus) && (f[3] == kTimes || f[3] == kDivide);
    // Stops before reordering if any sign or number text was wrong.
    if (!m_error.empty()) return m_error;
    // Computation order: the product or quotient first.
    const std::string& op1 = reordered ? f[3] : f[1];
    const std::string& op2 = reordered ? f[1] : f[3];
    // a, b and c are the numbers in the order they are worked. For 79－9×8, x=79, y=9 and z=8 give
    // a=9, b=8 and c=79, so the first step is 9×8=72 and the second works with 79.
    const std::int64_t a = reordered ? y : x, b = reordered ? z : y, c = reordered ? x : z;
    CheckFirstStep(op1, a, b);
    // A truncated or zero-divisor quotient would make left, the value passed to the second step,
    // meaningless. This check therefore comes before Apply.
    if (op1 == kDivide) Expect(b != 0 && a % b == 0, "first division of three numbers is exact");
    if (!m_error.empty()) return m_error;
    // The intermediate value that the second step works on.
    const std::int64_t left = Apply(op1, a, b);
    CheckSecondStep(op1, op2, left, c, reordered);
    if (!m_error.empty()) return m_error;
    // When the product came first, a shown minus takes the product away from the first number. The
    // value is c－left, for example 79－72=7. CheckResult would compute left－c instead.
    if (reordered && op2 == kMinus) {
      Expect(c >= left, "reversed difference not negative");
      Expect(f[6] == std::to_string(c - left), "value of n - x*y");
    } else {
      // Left-to-right order, or a plus after a product. For 9－3＋2, left is 6 and the result must
      // read "8".
      CheckResult(op2, left, c, f[6]);
    }
    return m_error;
  }

 private:
  // Only the first failure is kept, so later checks that fail because of it do not hide the cause.
  void Expect(bool ok, const char* what) {
    if (!ok && m_error.empty()) m_error = what;
  }

  // An unknown sign text, or a sign whose box is not ticked, counts as not ticked.
  bool IsTicked(const std::string& sign) const {
    return (sign == kPlus && m_rules.add) || (sign == kMinus && m_rules.subtract) ||
           (sign == kTimes && m_rules.multiply) || (sign == kDivide && m_rules.divide);
  }

  // Any sign other than plus, minus and times divides, with C++ truncating division.
  static std::int64_t Apply(const std::string& op, std::int64_t a, std::int64_t b) {
    if (op == kPlus) return a + b;
    if (op == kMinus) return a - b;
    if (op == kTimes) return a * b;
    return a / b;
  }

  // A quotient reads "q" when exact and "q...r" otherwise, so 17÷5 must read "3...2" and 15÷5 must
  // read "3".
  void CheckResult(const std::string& op, std::int64_t a, std::int64_t b,
                   const std::string& result) {
    if (op == kDivide) {
      Expect(b != 0, "divisor 0");
      // Returns before a modulo by zero.
      if (b == 0) return;
      const std::string expected = a % b == 0
                                       ? std::to_string(a / b)
                                       : std::to_string(a / b) + "..." + std::to_string(a % b);
      Expect(result == expected, "quotient and remainder");
      return;
    }
    const std::int64_t value = Apply(op, a, b);
    // Sums, differences and products must never go below zero.
    Expect(value >= 0, "negative value");
    Expect(result == std::to_string(value), "value");
  }

  // A number added to `base` within `cap` by the carry rule (never after a product).
  void CheckAddend(std::int64_t base, std::int64_t cap, std::int64_t n) {
    // u is the units digit of base, and room is how much may still be added. For example, base 17
    // with cap 20 gives u=7 and room=3.
    const std::int64_t u = base % 10, room = cap - base;
    switch (m_rules.carry) {
      case 0:
        // After a 9 in the units, any non-zero units digit would carry, so only 0 may be added.
        if (u == 9) {
          Expect(n == 0, "no carry after a 9 adds 0");
        } else {
          // The addend must fit the room, end in a non-zero digit, and keep the units sum at 9 or
          // less. For base 12, cap 20, 5 passes (12＋5=17) and 8 fails.
          Expect(n >= 1 && n <= room && n % 10 >= 1 && n % 10 + u <= 9, "addend without carry");
        }
        break;
      case 1:
        // A round base cannot carry in the units. Instead, the addend's tens are bounded by
        // LastCarryTens. For base 30, cap 100, LastCarryTens is 6, so the addend may be at most
        // min(70, 69)=69.
        if (u == 0 && LastCarryTens(base, cap) >= 0) {
          // Nothing carries; any units digit but 0, up to the tens below the cap's last ten.
          Expect(n >= 1 && n <= std::min(room, 10 * LastCarryTens(base, cap) + 9) && n % 10 != 0,
                 "addend after a round number");
        } else if (u != 0 && 10 - u <= room) {
          // The units must sum to 10 or more. For base 17, cap 20, 10-7=3 fits the room of 3, so
          // only n=3 passes (17＋3=20).
          Expect(n >= 1 && n <= room && n % 10 + u >= 10, "addend with carry");
        } else {
          // No carrying addend fits, so any addend below the room passes, 0 included.
          Expect(n >= 0 && n < room, "addend when no carry fits");
        }
        break;
      case 2:
        // Random mode only bounds the addend by the room.
        Expect(n >= 1 && n <= room, "random addend");
        break;
      default:
        // Mode 3 keeps both addends to one digit, whatever the base.
        Expect(n >= 1 && n <= 9, "one-digit addend");
    }
  }

  // Takes the borrow mode as a parameter because CheckSecondStep may apply mode 0 or 1 in place of
  // the case's mode.
  void CheckSubtrahend(int mode, std::int64_t top, std::int64_t n) {
    // For top 43, u=3 and tensPart=40.
    const std::int64_t u = top % 10, tensPart = top - u;
    // In every mode, the subtrahend lies between 0 and the minuend, so the difference is never
    // negative.
    Expect(n >= 0 && n <= top, "subtrahend within the minuend");
    switch (mode) {
      case 0:
        // Only 0 can be taken from 0, and a round minuend only allows tens. For 40, 10, 20, 30 and
        // 40 pass.
        if (top == 0) {
          Expect(n == 0, "nothing to subtract from 0");
        } else if (u == 0) {
          Expect(n >= 10 && n % 10 == 0, "subtrahend of tens");
        } else {
          // The units digit must be at least 1 and at most the minuend's. For 47, the units may be
          // 1 to 7.
          Expect(n >= 1 && n % 10 >= 1 && n % 10 <= u, "subtrahend without borrow");
        }
        break;
      case 1:
        // A minuend below ten has nothing to borrow from, so the subtrahend must be 0.
        if (top < 10) {
          Expect(n == 0, "no borrow below ten");
        } else {
          // The units digit must exceed the minuend's, forcing a borrow, and the subtrahend must
          // stay below the tens part. For 43, 38 passes and 42 fails. When u is 9, no units digit
          // can exceed it, so only the range is checked.
          Expect(n >= 1 && n < tensPart && (u == 9 || n % 10 > u), "subtrahend with borrow");
        }
        break;
      default:
        // Random mode allows 1 to top-1. Minuends 0 and 1 only allow taking away the whole
        // minuend.
        Expect(top >= 2 ? n >= 1 && n <= top - 1 : n == top, "random subtrahend");
    }
  }

  // A random factor lies between 1 and 10^mulBound - 1 (1..999 for a bound of 3). A fixed factor
  // must have exactly `digits` digits.
  void CheckFactor(std::int64_t factor, int digits) {
    if (m_rules.mulRandom) {
      Expect(factor >= 1 && factor < Power10(m_rules.mulBound), "random-length factor");
    } else {
      Expect(DigitCount(factor) == digits && factor != 0, "factor digits");
    }
  }

  // A divisor is never 0 or 1. A random divisor may reach the dividend, while a fixed divisor must
  // have exactly div2 digits.
  bool DivisorInBounds(std::int64_t divisor, std::int64_t dividend) const {
    if (m_rules.divRandom) return divisor >= 2 && divisor <= dividend;
    return divisor >= 2 && DigitCount(divisor) == m_rules.div2;
  }

  void CheckFirstStep(const std::string& op, std::int64_t a, std::int64_t b) {
    const std::int64_t addLimit = m_rules.addLimit, subLimit = m_rules.subLimit;
    const bool three = m_rules.operandCount == 3;
    if (op == kPlus) {
      // Mode 3 limits both addends to 1..9, whatever the limit.
      if (m_rules.carry == 3) {
        Expect(a >= 1 && a <= 9 && b >= 1 && b <= 9, "one-digit addition");
        return;
      }
      // With three numbers, the first addend stays below half the limit so that a second addition
      // still has room. A limit of 20 gives at most 9 here, against 19 for two numbers.
      const std::int64_t top = three ? addLimit / 2 - 1 : addLimit - 1;
      // The max keeps a limit of 2 or 3 from giving an empty range.
      Expect(a >= 1 && a <= std::max<std::int64_t>(top, 1), "first addend range");
      CheckAddend(a, addLimit, b);
    } else if (op == kMinus) {
      // Borrowing needs a two-digit minuend, so it runs from 10 to the limit itself.
      if (m_rules.borrow == 1 && subLimit > 10) {
        Expect(a >= 10 && a <= subLimit, "minuend for borrowing");
      } else if (three) {
        const std::int64_t half = subLimit / 2;
        // For three numbers, the minuend runs from half the limit to twice that half minus 2. A
        // limit of 15 gives 7..12, and a limit of 10 gives 5..8. Limits below 4 allow only 1.
        Expect(subLimit >= 4 ? a >= half && a <= 2 * half - 2 : a == 1, "three-number minuend");
      } else {
        Expect(a >= 1 && a <= std::max<std::int64_t>(subLimit - 1, 1), "minuend range");
      }
      CheckSubtrahend(m_rules.borrow, a, b);
    } else if (op == kTimes) {
      CheckFactor(a, m_rules.mul1);
      CheckFactor(b, m_rules.mul2);
    } else {
      // Dividends are composite, so a divisor other than 1 and the dividend itself can exist.
      Expect(IsCompositeNumber(a), "composite dividend");
      Expect(m_rules.divRandom ? a < Power10(m_rules.divBound) : DigitCount(a) == m_rules.div1,
             "dividend digits");
      Expect(DivisorInBounds(b, a), "first divisor bounds");
      // With three numbers, the first division is always exact, whatever the case's kind, so a
      // whole quotient passes to the next step. Kind 2 accepts either outcome.
      const int kind = three ? 0 : m_rules.division;
      if (kind == 0) Expect(a % b == 0, "exact division");
      if (kind == 1) Expect(a % b != 0, "division with remainder");
    }
  }

  // Whether some j of the divisor bounds divides (or does not divide) `left`.
  bool HasDivisorCandidate(std::int64_t left, bool dividing) const {
    // The smallest candidate divisor: 2 when random, otherwise the smallest div2-digit number, but
    // never below 2.
    const std::int64_t first =
        m_rules.divRandom ? 2 : std::max<std::int64_t>(2, Power10(m_rules.div2 - 1));
    // The largest candidate divisor is capped by left. When the cap drops it below first, the loop
    // runs zero times and the result is false.
    const std::int64_t last = m_rules.divRandom ? left : std::min(left, Power10(m_rules.div2) - 1);
    // Searches downward for a divisor and upward for a non-divisor. Only the search order differs;
    // the yes/no answer is the same either way. For div2=1 and left=7, the search for a divisor
    // starts at 7 and stops at once.
    for (std::int64_t j = dividing ? last : first; j >= first && j <= last;
         j += dividing ? -1 : 1) {
      if ((left % j == 0) == dividing) return true;
    }
    return false;
  }

  void CheckSecondStep(const std::string& op1, const std::string& op2, std::int64_t left,
                       std::int64_t c, bool reordered) {
    // After a product or quotient, the addend is bounded by the limit itself rather than by the
    // room left under it.
    const bool afterProduct = op1 == kTimes || op1 == kDivide;
    const std::int64_t addLimit = m_rules.addLimit;
    if (op2 == kPlus) {
      if (m_rules.carry == 3) {
        Expect(c >= 1 && c <= 9, "one-digit third addend");
      } else if (afterProduct) {
        CheckAddendAfterProduct(left, c);
      } else if (op1 == kPlus && m_rules.carry == 1 && !CarryFits(left, addLimit)) {
        const std::int64_t room = addLimit - left;
        Expect(c >= 1 && c <= std::max<std::int64_t>(room, 1), "third addend when no carry fits");
      } else if (left >= addLimit) {
        Expect(c == 0, "nothing added beyond the limit");
      } else {
        CheckAddend(left, addLimit, c);
      }
    } else if (op2 == kMinus) {
      if (reordered) {
        // The shown first number must be at least the product and exceed it by less than the
        // subtraction limit. With a product of 72 and a limit of 10, it must lie in 72..81.
        Expect(c >= left && c <= left + m_rules.subLimit - 1, "minuend on top of a product");
      } else if (op1 == kMinus && m_rules.borrow == 1) {
        // Two borrowing subtractions: once the difference drops below ten, no borrow is possible,
        // so the no-borrow rule applies to the second step.
        CheckSubtrahend(left < 10 ? 0 : 1, left, c);
      } else {
        CheckSubtrahend(m_rules.borrow, left, c);
      }
    } else if (op2 == kTimes) {
      CheckFactor(c, m_rules.mul2);
    } else {
      const int kind = m_rules.division;
      // A divisor of 1 is only accepted when the bounds hold no divisor of the required kind. For
      // div2=1 and left=1, the candidate range is empty, so 1 passes for every kind.
      if (c == 1) {
        const bool noExact = !HasDivisorCandidate(left, true);
        const bool noRemainder = !HasDivisorCandidate(left, false);
        Expect(kind == 0   ? noExact
               : kind == 1 ? noRemainder
                           : noExact || noRemainder,
               "third divisor 1 only without candidate");
        return;
      }
      // Without an exact-first rule, the second division follows the case's kind.
      Expect(DivisorInBounds(c, left), "third divisor bounds");
      if (kind == 0) Expect(left % c == 0, "exact second division");
      if (kind == 1) Expect(left % c != 0, "second division with remainder");
    }
  }

  // The last tens value of the carry candidates; below 0 when there is none.
  static std::int64_t LastCarryTens(std::int64_t base, std::int64_t cap) {
    // Example: base 40, cap 100 gives 10-4-1=5, so the tens of a carrying addend run up to 5 and
    // the sum stays below 100.
    return cap / 10 - base / 10 - 1;
  }

  static bool CarryFits(std::int64_t base, std::int64_t cap) {
    const std::int64_t u = base % 10;
    // Mirrors the first two branches of mode 1 in CheckAddend. Base 19, cap 20 fits (10-9=1 ≤ 1).
    // Base 20, cap 20 does not fit, because LastCarryTens is -1.
    return u == 0 ? LastCarryTens(base, cap) >= 0 && cap - base >= 1 : 10 - u <= cap - base;
  }

  // After a product or quotient the addend is bounded by the limit, not the sum.
  void CheckAddendAfterProduct(std::int64_t left, std::int64_t c) {
    const std::int64_t limit = m_rules.addLimit, u = left % 10;
    // Fallback upper bound for a product ending in 9 or with no carrying addend. The max keeps a
    // limit of 1 from making the range empty.
    const std::int64_t fallbackTop = std::max<std::int64_t>(limit - 1, 1);
    switch (m_rules.carry) {
      case 0:
        if (u == 9) {
          Expect(c >= 1 && c <= fallbackTop, "addend after a product ending in 9");
        } else {
          // Same units rule as CheckAddend's mode 0, but bounded by the limit. For a product of 24
          // and a limit of 20, 5 passes and 6 fails.
          Expect(c >= 1 && c <= limit && c % 10 >= 1 && c % 10 + u <= 9,
                 "addend without carry after a product");
        }
        break;
      case 1:
        // The cap is left plus the limit, so the tens bound follows the limit. For a product of 40
        // and a limit of 100, LastCarryTens(40, 140) is 9 and the addend is capped at 99.
        if (u == 0 && LastCarryTens(left, left + limit) >= 0) {
          Expect(c >= 1 && c <= std::min(limit, 10 * LastCarryTens(left, left + limit) + 9) &&
                     c % 10 != 0,
                 "addend after a round product");
        } else if (u != 0 && 10 - u <= limit) {
          Expect(c >= 1 && c <= limit && c % 10 + u >= 10, "addend with carry after a product");
        } else {
          Expect(c >= 1 && c <= fallbackTop, "addend when no carry fits after a product");
        }
        break;
      default:
        // Modes 2 and 3 both reach this branch, which requires the addend to lie from the product
        // up to the product plus limit-1.
        Expect(c >= left && c <= left + limit - 1, "random addend after a product");
    }
  }

  // Held by value, so the checker keeps its own copy of the case's rules.
  Rules m_rules;
  // The name of the first broken rule, or empty while every rule holds.
  std::string m_error;
};

// One parameter of the sweep. The window choices drive the generator, and the rules describe the
// same settings to the checker, so each edit must change both.
struct SweepCase {
  std::string name;
  WindowChoices choices;
  Rules rules;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

// Mixed multiplication and division alone refuse a divisor longer than the product's digits.
bool RefusedByDigitCheck(const Rules& r) {
  // Only a mixed case with multiplication and division ticked, and neither addition nor
  // subtraction, is ever refused.
  if (!r.mixed || r.add || r.subtract || !r.multiply || !r.divide) return false;
  // Multiplies the two factor digit counts; random lengths count as 0. Factors 1x1 and a 3/2
  // division give 1 < 2, so the case is refused. A random divisor (0) is never refused, while
  // random multiplication with a fixed divisor always is.
  const int product = r.mulRandom ? 0 : r.mul1 * r.mul2;
  return product < (r.divRandom ? 0 : r.div2);
}

SweepCase MakeCase(unsigned operations, int form, int carry, int borrow, int division,
                   int mulSetting, int divSetting, int limits) {
  // Factor digit pairs. The last entry, {0, 0}, stands for random lengths.
  static const std::array<std::array<int, 2>, 10> kMul = {
      {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {0, 0}}};
  // Dividend and divisor digit pairs. The last entry, {0, 0}, stands for random lengths.
  static const std::array<std::array<int, 2>, 7> kDiv = {
      {{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {3, 3}, {0, 0}}};
  // Pairs of addition and subtraction limits.
  static const std::array<std::array<int, 2>, 4> kLimits = {
      {{100, 100}, {20, 10}, {10, 20}, {7, 15}}};
  Rules r;
  // operations is a bit set: 1 add, 2 subtract, 4 multiply, 8 divide. For example, 12 means
  // multiply and divide.
  r.add = operations & 1;
  r.subtract = operations & 2;
  r.multiply = operations & 4;
  r.divide = operations & 8;
  // Form 0 is two numbers, 1 is three numbers of one operation, and 2 is three numbers mixed.
  r.operandCount = form == 0 ? 2 : 3;
  r.mixed = form == 2;
  r.carry = carry;
  r.borrow = borrow;
  r.division = division;
  r.addLimit = kLimits[static_cast<std::size_t>(limits)][0];
  r.subLimit = kLimits[static_cast<std::size_t>(limits)][1];
  const auto& mul = kMul[static_cast<std::size_t>(mulSetting)];
  const auto& div = kDiv[static_cast<std::size_t>(divSetting)];
  // A digit count of 0 marks the random setting.
  r.mulRandom = mul[0] == 0;
  r.mul1 = mul[0];
  r.mul2 = mul[1];
  r.divRandom = div[0] == 0;
  r.div1 = div[0];
  r.div2 = div[1];

  SweepCase c;
  c.rules = r;
  WindowChoices& w = c.choices;
  w.add = r.add;
  w.subtract = r.subtract;
  w.multiply = r.multiply;
  w.divide = r.divide;
  w.mixed = r.mixed;
  w.operands = OperandsOf(r.operandCount);
  w.carry = static_cast<CarryMode>(carry);
  w.borrow = static_cast<BorrowMode>(borrow);
  w.division = static_cast<DivisionMode>(division);
  // Must match the 1000 exercises the test asserts.
  w.countText = "1000";
  w.addLimitText = std::to_string(r.addLimit);
  w.subLimitText = std::to_string(r.subLimit);
  w.mul.random = r.mulRandom;
  w.div.random = r.divRandom;
  // In random mode the digit counts are 0. The max puts 1 in the text fields so they always hold a
  // digit count.
  w.mul.first = std::to_string(std::max(r.mul1, 1));
  w.mul.second = std::to_string(std::max(r.mul2, 1));
  w.div.first = std::to_string(std::max(r.div1, 1));
  w.div.second = std::to_string(std::max(r.div2, 1));
  c.name = "ops " + std::to_string(operations) + " form " + std::to_string(form) + " carry " +
           std::to_string(carry) + " borrow " + std::to_string(borrow) + " division " +
           std::to_string(division) + " mul " + std::to_string(r.mul1) + "x" +
           std::to_string(r.mul2) + " div " + std::to_string(r.div1) + "/" +
           std::to_string(r.div2) + " limits " + std::to_string(r.addLimit) + "/" +
           std::to_string(r.subLimit);
  return c;
}

std::vector<SweepCase> SmallDigitCases() {
  std::vector<SweepCase> cases;
  int counter = 0;
  // Every non-empty set of the four operations, 15 in all.
  for (unsigned operations = 1; operations < 16; ++operations) {
    const bool add = operations & 1, subtract = operations & 2, divide = operations & 8;
    // Counts the operations ticked; mixing needs at least two.
    const int operationCount = std::popcount(operations);
    for (int form = 0; form < 3; ++form) {
      if (form == 2 && operationCount < 2) continue;  // refused: mixing needs two operations
      // Carry modes are swept only when addition is ticked, and borrow modes only when subtraction
      // is ticked. Otherwise the mode stays at 0.
      for (int carry = 0; carry < (add ? 4 : 1); ++carry) {
        for (int borrow = 0; borrow < (subtract ? 3 : 1); ++borrow) {
          // Mixed exercises only divide exactly; the others take every kind.
          for (int division = 0; division < (divide && form != 2 ? 3 : 1); ++division) {
            // 10 and 7 are coprime: every pair of digit settings comes up over the cases.
            SweepCase c = MakeCase(operations, form, carry, borrow, division, counter % 10,
                                   counter % 7, counter % 4);
            // The counter also advances for refused cases, so the digit settings keep cycling
            // through the three tables.
            ++counter;
            // A refused case would fail DescribeAndCheck, so it is left out of the sweep.
            if (!RefusedByDigitCheck(c.rules)) cases.push_back(c);
          }
        }
      }
    }
  }
  return cases;
}

std::vector<SweepCase> NineDigitCases() {
  std::vector<SweepCase> cases;
  const auto add = [&](const char* name, unsigned operations, int form, int division,
                       auto&& adjust) {
    // Carry 1, borrow 1, random digits for both operations, and limits 100/100. The adjust
    // callback then edits the window and the rules together.
    SweepCase c = MakeCase(operations, form, 1, 1, division, 9, 6, 0);  // random digits
    adjust(c.choices, c.rules);
    // Replaces MakeCase's generated name with the readable one given.
    c.name = name;
    cases.push_back(c);
  };
  add("random 9-digit multiplication", 4, 0, 0,
      [](WindowChoices& w, Rules& r) { w.mul.randomDigits = r.mulBound = 9; });
  add("random 9-digit division, either kind", 8, 0, 2,
      [](WindowChoices& w, Rules& r) { w.div.randomDigits = r.divBound = 9; });
  // Each triple is {dividend digits, divisor digits, division kind}.
  const std::array<std::array<int, 3>, 3> fixed = {{{9, 1, 0}, {9, 9, 1}, {9, 5, 2}}};
  // Indexed, not bound by name: clang 14 (emscripten's) cannot capture a structured binding.
  for (const std::array<int, 3>& digits : fixed) {
    add("9-digit division", 8, 0, digits[2], [&](WindowChoices& w, Rules& r) {
      w.div.random = r.divRandom = false;
      w.div.first = std::to_string(r.div1 = digits[0]);
      w.div.second = std::to_string(r.div2 = digits[1]);
    });
  }
  // Form 1 with kind 1: the first of the three divisions is exact, and the second leaves a
  // remainder.
  add("three 9-by-3-digit divisions with remainder", 8, 1, 1, [](WindowChoices& w, Rules& r) {
    w.div.random = r.divRandom = false;
    w.div.first = std::to_string(r.div1 = 9);
    w.div.second = std::to_string(r.div2 = 3);
  });
  add("three 6-digit factors", 4, 1, 0, [](WindowChoices& w, Rules& r) {
    w.mul.random = r.mulRandom = false;
    w.mul.first = std::to_string(r.mul1 = 6);
    w.mul.second = std::to_string(r.mul2 = 6);
  });
  add("mixed four operations, 9-digit factors and dividends", 15, 2, 0,
      [](WindowChoices& w, Rules& r) {
        w.mul.random = r.mulRandom = false;
        w.mul.first = std::to_string(r.mul1 = 9);
        w.mul.second = std::to_string(r.mul2 = 4);
        // The factors are fixed at 9 and 4 digits while division keeps random lengths up to 9
        // digits.
        w.div.randomDigits = r.divBound = 9;
      });
  add("mixed random multiplication and division", 12, 2, 0, [](WindowChoices& w, Rules& r) {
    w.mul.randomDigits = r.mulBound = 6;
    w.div.randomDigits = r.divBound = 9;
  });
  return cases;
}

// Parameterised over SweepCase. The two instantiations below supply the cases.
class Sweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, EveryExerciseKeepsItsRules) {
  const SweepCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // Generates the case with one blank place. Every call uses seed 2024, which the field-by-field
  // comparisons across blank places rely on. The refusal dialog's text, if any, is printed.
  const auto generate = [&](int blankIndex) {
    WindowChoices choices = c.choices;
    choices.blank = static_cast<BlankMode>(blankIndex);
    WorksheetSettings settings = CaptureSettings(choices);
    RecordingDialogs dialogs;
    const auto description = DescribeAndCheck(choices, settings, dialogs);
    EXPECT_TRUE(description.has_value()) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text);
    NullProgress progress;
    // value_or lets the test go on and report further failures after a refused description.
    GeneratedWorksheet sheet = GenerateWorksheet(settings, description.value_or(RunDescription{}),
                                                 2024, dialogs, progress);
    // No number may overflow, and no dialog may appear while generating.
    EXPECT_TRUE(sheet.overflowNumbers.empty());
    EXPECT_TRUE(dialogs.shown.empty());
    return sheet;
  };
  const bool three = c.rules.operandCount == 3;
  // "第一填空" and "第二填空" show the result and, between them, every number.
  const GeneratedWorksheet firstSheet = generate(1);
  const GeneratedWorksheet secondSheet = generate(2);
  const std::vector<Exercise>& firstBlank = firstSheet.exercises;
  const std::vector<Exercise>& secondBlank = secondSheet.exercises;
  // An early stop here would make the index loops below compare short tables.
  ASSERT_EQ(firstBlank.size(), 1000u);
  ASSERT_EQ(secondBlank.size(), 1000u);
  ExerciseChecker checker(c.rules);
  std::vector<Fields> full;
  for (std::size_t i = 0; i < firstBlank.size(); ++i) {
    const Fields fields = FieldsOf(firstBlank[i]);
    // PartText shows a blank's value, so both blank places must give the same field texts for each
    // exercise.
    ASSERT_EQ(FieldsOf(secondBlank[i]), fields) << i;
    const std::string error = checker.Check(fields);
    if (!error.empty()) {
      std::string text;
      for (const std::string& field : fields) text += field + " ";
      // Stops at the first broken exercise and prints every field of it.
      FAIL() << error << " in exercise " << i + 1 << ": " << text;
    }
    full.push_back(fields);
  }
  // Every blank place blanks exactly one of the numbers or the result of the same exercises,
  // and keeps the text it took away as the exercise's answer.
  for (int blankIndex = 0; blankIndex < 5; ++blankIndex) {
    // Blank 0 is the result, 1..3 are the places given by PartOfPlace, and 4 may be any place.
    if (blankIndex == 3 && !three) continue;  // the window offers no third blank for two numbers
    GeneratedWorksheet generated;
    // Reuses the sheets for places 1 and 2. For the other places, generated owns the new sheet
    // that the reference points to.
    const GeneratedWorksheet& sheet = blankIndex == 1   ? firstSheet
                                      : blankIndex == 2 ? secondSheet
                                                        : (generated = generate(blankIndex));
    const std::vector<Exercise>& table = sheet.exercises;
    ASSERT_EQ(table.size(), full.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      int blanks = 0;
      for (int field = 0; field < kRowPartCount; ++field) {
        // Signs and "=" are never blanked. The third number counts only in three-number rows.
        const bool blankable = field == kFirstNumber || field == kSecondNumber ||
                               field == kResult || (three && field == kThirdNumber);
        if (blankable && IsBlankPart(table[i], field)) {
          ++blanks;
          // Place 0 maps to the result, and places 1 to 3 map through PartOfPlace(blankIndex - 1).
          const int expected = blankIndex == 0 ? kResult : PartOfPlace(blankIndex - 1);
          // Mode 4 may blank any blankable part, so only its count and answer are checked.
          if (blankIndex != 4) {
            ASSERT_EQ(field, expected) << i;
          }
          // The answer must be exactly the text the blank took away.
          ASSERT_EQ(ValueText(Answer(table[i])), full[i][static_cast<std::size_t>(field)]) << i;
        }
        // Every part, blank or not, must match the fully shown exercise.
        ASSERT_EQ(PartText(table[i], field), full[i][static_cast<std::size_t>(field)])
            << i << " " << field;
      }
      // Exactly one part is blank, never zero or two.
      ASSERT_EQ(blanks, 1) << "exercise " << i + 1 << " blank index " << blankIndex;
    }
  }
}

// "AddMul_ThreeNumbers_RandomCarry_Mul2x3_Limits20and10": the operations, the form and every
// setting the case's operations read.
std::string TestName(const Rules& r) {
  // Indexed by the carry, borrow and division modes in Rules.
  static const std::array<const char*, 4> kCarry{"NoCarry", "Carry", "RandomCarry", "OneDigit"};
  static const std::array<const char*, 3> kBorrow{"NoBorrow", "Borrow", "RandomBorrow"};
  static const std::array<const char*, 3> kDivision{"Exact", "Remainder", "EitherDivision"};
  // Builds names from letters, digits and underscores only, as gtest requires of parameter names.
  // Digit pairs are therefore joined by "x", "by" and "and".
  std::string name = std::string(r.add ? "Add" : "") + (r.subtract ? "Sub" : "") +
                     (r.multiply ? "Mul" : "") + (r.divide ? "Div" : "");
  // Mixed cases always have three numbers, so "_Mixed" replaces the number count.
  name += r.mixed ? "_Mixed" : r.operandCount == 3 ? "_ThreeNumbers" : "_TwoNumbers";
  // Adds each mode only when its operation is ticked, since unticked operations keep mode 0.
  if (r.add) name += std::string("_") + kCarry[static_cast<std::size_t>(r.carry)];
  if (r.subtract) name += std::string("_") + kBorrow[static_cast<std::size_t>(r.borrow)];
  if (r.divide) name += std::string("_") + kDivision[static_cast<std::size_t>(r.division)];
  if (r.multiply) {
    name += r.mulRandom ? "_MulRandom" + std::to_string(r.mulBound)
                        : "_Mul" + std::to_string(r.mul1) + "x" + std::to_string(r.mul2);
  }
  if (r.divide) {
    name += r.divRandom ? "_DivRandom" + std::to_string(r.divBound)
                        : "_Div" + std::to_string(r.div1) + "by" + std::to_string(r.div2);
  }
  // The limits only bound addition and subtraction, so the name carries them only when one of
  // those is ticked.
  if (r.add || r.subtract) {
    name += "_Limits" + std::to_string(r.addLimit) + "and" + std::to_string(r.subLimit);
  }
  return name;
}

// Names each generated test by its rules rather than by its index.
std::string CaseName(const ::testing::TestParamInfo<SweepCase>& info) {
  return TestName(info.param.rules);
}

// Cases with one to three digits, built by SmallDigitCases.
INSTANTIATE_TEST_SUITE_P(DigitsOneToThree, Sweep, ::testing::ValuesIn(SmallDigitCases()), CaseName);
// Nine-digit and random-length cases, built by NineDigitCases.
INSTANTIATE_TEST_SUITE_P(NineDigits, Sweep, ::testing::ValuesIn(NineDigitCases()), CaseName);

}  // namespace
}  // namespace tandrel
