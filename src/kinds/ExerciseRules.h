#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// The rules of a kind applied to one exercise, step by step. Enumeration and sampling share
// them, so a counted exercise is exactly one that may be drawn.

// The values a number may take, ascending.
std::vector<std::int64_t> ValuesOf(const NumberChoice& choice);
bool Allows(const NumberChoice& choice, std::int64_t value);

bool PairingAllows(SignPairing pairing, Operation first, Operation second);

// The printed sign of an operation.
Sign SignOf(Operation operation);

// Multiplication and division are worked before addition and subtraction.
bool BindsTighter(Operation later, Operation earlier);

// Whether a three-number exercise works its second step (b○c) first: brackets say so, or,
// without brackets, the second sign binds tighter.
bool WorksSecondStepFirst(Grouping brackets, Operation first, Operation second);

struct StepValue {
  std::int64_t value = 0;
  std::int64_t remainder = 0;
};

// One step `left sign right` under the kind's rules; `last` says whether a division may leave
// a remainder. Nothing when a rule is broken.
std::optional<StepValue> WorkStep(const ExerciseKind& kind, Operation sign, std::int64_t left,
                                  std::int64_t right, bool last);

// The whole exercise, numbers as given (their choices are not checked): every step, the
// intermediate value, the result and the pairing of the signs.
std::optional<Worked> Work(const ExerciseKind& kind, const Exercise& exercise);

// Work, and every number one of its choices and every sign one of its step's.
bool Belongs(const ExerciseKind& kind, const Exercise& exercise);

// Whether the two numbers of the kind's round pair, if it has one, make a round number.
bool KeepsRoundPair(const ExerciseKind& kind, const Exercise& exercise);

// Whether the exercise writes a 0, has a step a − a, a ÷ a, × 1 or ÷ 1 (with the worked
// value of its first step where that is an operand), or takes its first step back in the
// second (3 ＋ 4 － 4, 5 × 9 ÷ 9), or of four numbers has any such step in its working:
// exercises a child needs no thought for.
bool IsTrivial(const Exercise& exercise);

// Which columns carry when adding, borrow when subtracting, counted from the units (bit 0).
std::uint32_t CarryColumns(std::int64_t left, std::int64_t right);
std::uint32_t BorrowColumns(std::int64_t minuend, std::int64_t subtrahend);

}  // namespace tandrel::kinds
