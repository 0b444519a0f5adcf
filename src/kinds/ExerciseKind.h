#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandrel::kinds {

// A textbook exercise kind as data: what each step may do, where each number comes from and
// which rules an exercise must keep. The catalogue file describes kinds; nothing here knows
// about a particular unit.

enum class Operation : std::uint8_t { Add, Subtract, Multiply, Divide };

// Carrying in addition, borrowing in subtraction: the units column alone, and every column.
enum class UnitsRule : std::uint8_t { Any, None, Must };
enum class ColumnsRule : std::uint8_t { Any, None, AtLeastOne, All };
struct Regrouping {
  UnitsRule units = UnitsRule::Any;
  ColumnsRule columns = ColumnsRule::Any;
};

enum class RemainderRule : std::uint8_t { None, Must, Any };
enum class BlankPlace : std::uint8_t { Result, AnyNumber, Random };
// The signs of a three-number exercise: 连加、连减 use the same sign twice, 加减混合 two.
enum class SignPairing : std::uint8_t { Any, Same, Different };
// Brackets in a three-number exercise: none, (a○b)○c or a○(b○c). The bracketed step is worked
// first, whatever its signs.
enum class Grouping : std::uint8_t { None, First, Last };

struct ValueRange {
  std::int64_t low = 0;
  std::int64_t high = 0;
  bool Holds(std::int64_t value) const { return value >= low && value <= high; }
};

// The values one number may take: a range in steps of `multipleOf` (10 for 整十数), or the
// listed values alone.
struct NumberChoice {
  ValueRange range;
  std::int64_t multipleOf = 1;
  std::vector<std::int64_t> only;
};

struct ExerciseKind {
  // One entry per step: the operations that step may use. One step for two numbers, two for
  // three; three numbers follow the usual precedence (× and ÷ before ＋ and －) unless brackets
  // say which step comes first.
  std::vector<std::vector<Operation>> steps;
  std::vector<NumberChoice> numbers;       // one more than steps
  Regrouping carry;                        // every addition step
  Regrouping borrow;                       // every subtraction step
  std::optional<ValueRange> intermediate;  // the value of the step worked first, three numbers
  std::optional<ValueRange> result;
  std::optional<ValueRange> quotient;  // of every division step
  RemainderRule remainder = RemainderRule::None;
  bool noTrivialFactors = false;  // no 0 or 1 as a factor or divisor
  bool noSelfCancelling = false;  // no step a − a or a ÷ a
  SignPairing signPairing = SignPairing::Any;
  Grouping brackets = Grouping::None;
  BlankPlace blank = BlankPlace::Result;
};

// One exercise as written, left to right: numbers and signs. Two-number exercises leave the
// third number and second sign unused (zero and Add).
struct Exercise {
  std::array<std::int64_t, 3> numbers{};
  std::array<Operation, 2> signs{};
  int numberCount = 2;
  Grouping brackets = Grouping::None;
  bool operator==(const Exercise&) const = default;
};

// The worked values of an exercise that keeps every rule of its kind.
struct Worked {
  std::int64_t value = 0;
  std::int64_t remainder = 0;  // of a final division
};

}  // namespace tandrel::kinds
