#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generation/Exercise.h"
#include "generation/Outcome.h"

namespace tandrel {

// Exact arithmetic on whole numbers, decimals and fractions. Every value is worked as a reduced
// fraction of 64-bit integers, every product and sum checked: a step that would leave the range
// fails instead of wrapping. No binary floating point anywhere.

// The exact value of a number, numerator over a positive denominator, reduced.
struct Rational {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  bool operator==(const Rational&) const = default;
};

Rational ValueOf(const ExactNumber& number);
// The value as the plainest number: a whole number when it is one, else a decimal when its
// decimal ends (at most 18 places), else a fraction.
Result<ExactNumber> FromRational(const Rational& value);

// The result of a step, written the way the numbers it combines are: a sum, difference or
// product of decimals (and whole numbers) is a decimal with as many places as the textbook's
// written calculation gives it (the longer of the two for a sum or difference, both together
// for a product); any step with a fraction, and a quotient, is a fraction. Dividing by zero,
// and leaving the 64-bit range, fail.
Result<ExactNumber> Apply(Sign sign, const ExactNumber& left, const ExactNumber& right);

// -1, 0 or 1 as `left` is less than, equal to or greater than `right`.
int Compare(const ExactNumber& left, const ExactNumber& right);

// A value as the textbook writes a result: a whole number when it is one; a decimal without
// the zeros at its end (a fraction whose decimal ends becomes that decimal only when
// `fractionToDecimal`); a fraction in lowest terms.
ExactNumber Simplest(const ExactNumber& number, bool fractionToDecimal = false);

// The value rounded half up (四舍五入) to `places` digits after the point (0: a whole number);
// the decimal keeps all its places, "2.50", as a rounded answer is written.
Result<ExactNumber> RoundHalfUp(const ExactNumber& number, int places);

// The digits after the point of a value's decimal: their count when it ends, nothing when it
// recurs.
std::optional<int> DecimalPlacesOf(const ExactNumber& number);

// An improper fraction's whole part and proper rest: 7/2 is 3 and 1/2.
struct MixedParts {
  std::int64_t whole = 0;
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
};
MixedParts MixedPartsOf(const ExactNumber& fraction);

// The same value written otherwise: as a fraction in lowest terms (0.25 → 1/4), as a decimal
// (1/4 → 0.25, nothing when it recurs), as a mixed number, percentage, ratio or recurring
// decimal (see Writing).
Result<ExactNumber> AsFraction(const ExactNumber& number);
std::optional<ExactNumber> AsDecimal(const ExactNumber& number);
ExactNumber Written(ExactNumber number, Writing writing);

// The recurring decimal of a fraction: the digits before the repeating part, and the repeating
// part ("1/6": "0.1" and "6"); nothing when the decimal ends or its period is longer than
// `longest` digits.
struct RecurringDecimal {
  std::string fixed;
  std::string repeating;
};
std::optional<RecurringDecimal> RecurringOf(const ExactNumber& fraction, int longest = 6);

// A number written in a catalogue or a test table: "12", "3.50", "3/4", "1又1/2", "25%".
Result<ExactNumber> ParseExactNumber(std::string_view text);

}  // namespace tandrel
