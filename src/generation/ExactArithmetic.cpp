/*
 * Works exact arithmetic on whole numbers, decimals and fractions. Each operand becomes a Rational
 * through ValueOf, numerators and denominators are combined in 128 bits, and the result is reduced
 * and checked back into 64 bits before it is written as an ExactNumber again. Reduced is the gate
 * every result passes: a zero denominator or a value outside int64 makes it give nothing, which
 * callers turn into a Failure. PlacesNeeded and DecimalWithPlaces together decide whether a value
 * can be written as an ending decimal, and at how many places. ParseExactNumber reads written text
 * through ParsePlain, and RecurringOf splits a fraction whose decimal does not end into fixed and
 * repeating digits.
 */
#include "generation/ExactArithmetic.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "generation/ExactNumbers.h"
#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

// Products of two 64-bit values are worked in 128 bits, then reduced and checked back into
// the 64-bit range.
__extension__ using Wide = __int128;

// The most digits after the point any decimal here may have; 10^18 is the largest power of ten
// that fits in int64.
constexpr int kMostPlaces = 18;
constexpr const char* kOutOfRange = "数超出了可以计算的范围";

// Every 128-bit intermediate must pass this before it is cast down, or the cast would change its
// value.
bool Fits(Wide value) {
  return value >= std::numeric_limits<std::int64_t>::min() &&
         value <= std::numeric_limits<std::int64_t>::max();
}

// Euclid's algorithm on the magnitudes, so the divisor it returns is never negative; gcd(a, 0) is
// |a|.
Wide WideGcd(Wide a, Wide b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// numerator ÷ denominator reduced, the sign on the numerator; nothing out of range.
std::optional<Rational> Reduced(Wide numerator, Wide denominator) {
  if (denominator == 0) return std::nullopt;
  // Moving the sign to the numerator keeps the denominator positive, which Compare's
  // cross-multiplication depends on: 6 ÷ -4 becomes -6/4, then -3/2.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  // A zero numerator is divided by the denominator itself, so 0/7 comes out as 0/1.
  const Wide divisor = numerator == 0 ? denominator : WideGcd(numerator, denominator);
  numerator /= divisor;
  denominator /= divisor;
  // Checked only after reducing, so a 128-bit product that passed the 64-bit range but reduces
  // back into it still succeeds.
  if (!Fits(numerator) || !Fits(denominator)) return std::nullopt;
  return Rational{static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator)};
}

Result<ExactNumber> AsFractionNumber(const Rational& value) {
  return MakeFraction(value.numerator, value.denominator);
}

// The value as a decimal of exactly `places` places, when it has no more.
std::optional<ExactNumber> DecimalWithPlaces(const Rational& value, int places) {
  // Needs an exact quotient after scaling: 3/8 at three places is 3000 ÷ 8 = 375, written 0.375;
  // at two places 300 is not a multiple of 8, so nothing.
  const Wide scaled = static_cast<Wide>(value.numerator) * PowerOfTen(places);
  if (scaled % value.denominator != 0) return std::nullopt;
  const Wide units = scaled / value.denominator;
  if (!Fits(units)) return std::nullopt;
  // Zero places gives a whole number, not a decimal with an empty part after the point.
  if (places == 0) return ExactNumber::Whole(static_cast<std::int64_t>(units));
  return ExactNumber{NumberKind::Decimal, static_cast<std::int64_t>(units), places, 1};
}

// The places a decimal of the value needs, when it ends: the larger power of 2 or 5 in the
// denominator.
std::optional<int> PlacesNeeded(const Rational& value) {
  std::int64_t rest = value.denominator;
  int twos = 0;
  int fives = 0;
  // A denominator 2^a·5^b needs max(a, b) places: 40 = 2^3·5 needs 3 (1/40 = 0.025). Any other
  // prime factor left in rest, as with 1/3, means the decimal never ends.
  while (rest % 2 == 0) {
    rest /= 2;
    ++twos;
  }
  while (rest % 5 == 0) {
    rest /= 5;
    ++fives;
  }
  const int places = std::max(twos, fives);
  if (rest != 1 || places > kMostPlaces) return std::nullopt;
  return places;
}

std::uint64_t Magnitude(std::int64_t value) {
  // Negating in unsigned arithmetic keeps the int64 minimum workable: its magnitude 2^63 fits in
  // uint64 though not in int64.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Reads "12", "3.50" or "-0.5" exactly.
std::optional<ExactNumber> ParsePlain(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Each part needs one to 18 digits, so ".5", "5." and "" are refused, and the joined digits (at
  // most 36) cannot overflow the 128-bit accumulator before Fits checks them.
  const auto digitsOnly = [](std::string_view digits) {
    return !digits.empty() && digits.size() <= 18 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digitsOnly(whole) || (point != std::string_view::npos && !digitsOnly(decimals))) {
    return std::nullopt;
  }
  const auto places = static_cast<int>(decimals.size());
  Wide units = 0;
  // Whole and decimal digits are read as one integer of units: "3.50" gives 350 at two places,
  // keeping the trailing zero as written.
  for (const char digit : std::string(whole) + std::string(decimals)) {
    units = units * 10 + (digit - '0');
  }
  if (negative) units = -units;
  if (!Fits(units)) return std::nullopt;
  if (places == 0) return ExactNumber::Whole(static_cast<std::int64_t>(units));
  return ExactNumber{NumberKind::Decimal, static_cast<std::int64_t>(units), places, 1};
}

}  // namespace

Rational ValueOf(const ExactNumber& number) {
  switch (number.kind) {
    case NumberKind::Whole:
      break;
    case NumberKind::Decimal: {
      const std::int64_t scale = PowerOfTen(number.places);
      // The units over 10^places, reduced: 2.50 is 250/100, which becomes 5/2.
      return Reduced(number.units, scale).value_or(Rational{number.units, scale});
    }
    case NumberKind::Fraction:
      // A fraction is taken as stored, without reducing it again.
      return Rational{number.units, number.denominator};
  }
  return Rational{number.units, 1};
}

Result<ExactNumber> FromRational(const Rational& value) {
  // Prefers an ending decimal: 3/8 becomes 0.375, 2/1 needs zero places and becomes the whole
  // number 2, and 1/3, whose decimal recurs, stays a fraction.
  if (const std::optional<int> places = PlacesNeeded(value)) {
    if (auto decimal = DecimalWithPlaces(value, *places)) return *decimal;
  }
  return AsFractionNumber(value);
}

Result<ExactNumber> Apply(Sign sign, const ExactNumber& left, const ExactNumber& right) {
  const Rational a = ValueOf(left);
  const Rational b = ValueOf(right);
  std::optional<Rational> value;
  switch (sign) {
    case Sign::Plus:
    // No sign is worked as addition.
    case Sign::None:
      // a/b + c/d is (ad + cb)/bd, each product worked in 128 bits, then reduced.
      value = Reduced(static_cast<Wide>(a.numerator) * b.denominator +
                          static_cast<Wide>(b.numerator) * a.denominator,
                      static_cast<Wide>(a.denominator) * b.denominator);
      break;
    case Sign::Minus:
      value = Reduced(static_cast<Wide>(a.numerator) * b.denominator -
                          static_cast<Wide>(b.numerator) * a.denominator,
                      static_cast<Wide>(a.denominator) * b.denominator);
      break;
    case Sign::Times:
      value = Reduced(static_cast<Wide>(a.numerator) * b.numerator,
                      static_cast<Wide>(a.denominator) * b.denominator);
      break;
    case Sign::Divide:
    case Sign::Ratio:
      // A ratio is worked as a division, so both refuse a zero right-hand value.
      if (b.numerator == 0) return Failure{"除数不能为 0"};
      value = Reduced(static_cast<Wide>(a.numerator) * b.denominator,
                      static_cast<Wide>(a.denominator) * b.numerator);
      break;
  }
  if (!value) return Failure{kOutOfRange};
  const bool fraction = left.kind == NumberKind::Fraction || right.kind == NumberKind::Fraction;
  // Any fraction operand, and every quotient, gives a fraction even when the value is whole: 6 ÷ 3
  // is made by MakeFraction as 2/1.
  if (fraction || sign == Sign::Divide || sign == Sign::Ratio) return AsFractionNumber(*value);
  // Places follow the written calculation: 1.5 + 2.25 keeps two, 3.75; 0.5 × 0.4 keeps 1 + 1 = 2,
  // 0.20; 1.25 + 0.75 gives 2.00. The exact value never needs more places than this, so
  // DecimalWithPlaces fails only when the units leave the 64-bit range.
  const int places =
      sign == Sign::Times ? left.places + right.places : std::max(left.places, right.places);
  if (places > kMostPlaces) return Failure{kOutOfRange};
  if (auto decimal = DecimalWithPlaces(*value, places)) return *decimal;
  return Failure{kOutOfRange};
}

int Compare(const ExactNumber& left, const ExactNumber& right) {
  const Rational a = ValueOf(left);
  const Rational b = ValueOf(right);
  // Cross-multiplication in 128 bits cannot overflow and keeps the order because both denominators
  // are positive: 1/3 against 0.3 (3/10) compares 10 with 9, giving 1.
  const Wide one = static_cast<Wide>(a.numerator) * b.denominator;
  const Wide other = static_cast<Wide>(b.numerator) * a.denominator;
  return one < other ? -1 : (one > other ? 1 : 0);
}

ExactNumber Simplest(const ExactNumber& number, bool fractionToDecimal) {
  const Rational value = ValueOf(number);
  // A whole value comes back as a whole number whatever its kind: 2.00 becomes 2.
  if (value.denominator == 1) return ExactNumber::Whole(value.numerator);
  // 2.50 becomes 2.5; with fractionToDecimal, 3/4 becomes 0.75, while 1/3 stays a fraction.
  if (number.kind == NumberKind::Decimal || fractionToDecimal) {
    if (const std::optional<int> places = PlacesNeeded(value)) {
      if (auto decimal = DecimalWithPlaces(value, *places)) return *decimal;
    }
  }
  if (number.kind == NumberKind::Decimal) return number;
  return ExactNumber{NumberKind::Fraction, value.numerator, 0, value.denominator};
}

Result<ExactNumber> RoundHalfUp(const ExactNumber& number, int places) {
  if (places < 0 || places > kMostPlaces) return Failure{"保留的小数位数必须在 0 到 18 之间"};
  const Rational value = ValueOf(number);
  // Half up on the size of the number, as 四舍五入 works on the digits written.
  const Wide scaled = static_cast<Wide>(Magnitude(value.numerator)) * PowerOfTen(places);
  Wide units = (2 * scaled + value.denominator) / (2 * static_cast<Wide>(value.denominator));
  if (value.numerator < 0) units = -units;
  if (!Fits(units)) return Failure{kOutOfRange};
  // Zero places gives a whole number; otherwise the units keep every place asked for, so 2.5 at
  // two places is 250, written 2.50.
  if (places == 0) return ExactNumber::Whole(static_cast<std::int64_t>(units));
  return MakeDecimal(static_cast<std::int64_t>(units), places);
}

std::optional<int> DecimalPlacesOf(const ExactNumber& number) {
  return PlacesNeeded(ValueOf(number));
}

MixedParts MixedPartsOf(const ExactNumber& fraction) {
  const Rational value = ValueOf(fraction);
  // Division truncates toward zero, so -7/2 gives whole part -3 and a rest of 1, given without its
  // sign.
  const std::int64_t whole = value.numerator / value.denominator;
  const std::int64_t rest = value.numerator % value.denominator;
  return {whole, rest < 0 ? -rest : rest, value.denominator};
}

Result<ExactNumber> AsFraction(const ExactNumber& number) {
  return AsFractionNumber(ValueOf(number));
}

std::optional<ExactNumber> AsDecimal(const ExactNumber& number) {
  const Rational value = ValueOf(number);
  const std::optional<int> places = PlacesNeeded(value);
  if (!places) return std::nullopt;
  return DecimalWithPlaces(value, *places);
}

ExactNumber Written(ExactNumber number, Writing writing) {
  number.writing = writing;
  return number;
}

std::optional<RecurringDecimal> RecurringOf(const ExactNumber& fraction, int longest) {
  const Rational value = ValueOf(fraction);
  // A decimal that ends has no repeating part.
  if (PlacesNeeded(value)) return std::nullopt;
  const std::uint64_t denominator = Magnitude(value.denominator);
  std::uint64_t remainder = Magnitude(value.numerator) % denominator;
  RecurringDecimal decimal;
  decimal.fixed = (value.numerator < 0 ? "-" : "") +
                  std::to_string(Magnitude(value.numerator) / denominator) + ".";
  // The remainders seen, in order: the first one met again opens the repeating part.
  std::vector<std::uint64_t> seen;
  std::string digits;
  constexpr std::size_t kMostDigits = 40;
  // Long division on the remainder: 1/6 starts at remainder 1, writes 1 leaving 4, then 6 leaving
  // 4 again; 4 was first seen at digit 1, so fixed becomes "0.1" and repeating "6".
  while (digits.size() < kMostDigits) {
    const auto again = std::find(seen.begin(), seen.end(), remainder);
    if (again != seen.end()) {
      const auto start = static_cast<std::size_t>(again - seen.begin());
      decimal.fixed += digits.substr(0, start);
      decimal.repeating = digits.substr(start);
      // A period longer than `longest`, like one not closed within 40 digits, gives nothing.
      if (static_cast<int>(decimal.repeating.size()) > longest) return std::nullopt;
      return decimal;
    }
    seen.push_back(remainder);
    // The remainder is below the denominator, so ten times it may pass 64 bits; the digit it
    // yields is always 0 to 9.
    const Wide next = static_cast<Wide>(remainder) * 10;
    digits.push_back(static_cast<char>('0' + static_cast<int>(next / denominator)));
    remainder = static_cast<std::uint64_t>(next % denominator);
  }
  return std::nullopt;
}

Result<ExactNumber> ParseExactNumber(std::string_view text) {
  const std::string_view failure = text;
  const auto refuse = [failure]() {
    return Failure{"“" + std::string(failure) + "”不是整数、小数、分数或百分数"};
  };
  // A trailing % divides the plain number by 100: "12.5%" is 25/2 over 100, reduced to 1/8, kept
  // as the decimal 0.125 but marked to print as a percentage.
  if (!text.empty() && text.back() == '%') {
    const std::optional<ExactNumber> percent = ParsePlain(text.substr(0, text.size() - 1));
    if (!percent) return refuse();
    auto value = FromRational(*Reduced(ValueOf(*percent).numerator,
                                       static_cast<Wide>(ValueOf(*percent).denominator) * 100));
    if (!value) return value;
    return Written(*value, Writing::Percent);
  }
  static constexpr std::string_view kAnd = "又";
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    if (auto plain = ParsePlain(text)) return *plain;
    return refuse();
  }
  const std::size_t joint = text.find(kAnd);
  const std::string_view wholeText =
      joint == std::string_view::npos ? std::string_view{} : text.substr(0, joint);
  // 又 takes three bytes in UTF-8, so the numerator starts kAnd.size() bytes past where it was
  // found.
  const std::size_t top = joint == std::string_view::npos ? 0 : joint + kAnd.size();
  const std::optional<ExactNumber> numerator = ParsePlain(text.substr(top, slash - top));
  const std::optional<ExactNumber> denominator = ParsePlain(text.substr(slash + 1));
  // Without 又 the whole part counts as 0, so "3/4" is read as plain 3/4.
  const std::optional<ExactNumber> whole =
      wholeText.empty() ? ExactNumber::Whole(0) : ParsePlain(wholeText);
  // Every part must be a whole number; "1.5/2" is refused.
  if (!numerator || !denominator || !whole || numerator->kind != NumberKind::Whole ||
      denominator->kind != NumberKind::Whole || whole->kind != NumberKind::Whole) {
    return refuse();
  }
  // "1又1/2" is (1·2 + 1)/2 = 3/2, then marked to print as a mixed number.
  const std::optional<Rational> value = Reduced(
      static_cast<Wide>(whole->units) * denominator->units + numerator->units, denominator->units);
  // Reduced gives nothing both for a zero denominator and for a value out of range; the
  // denominator tells which message applies.
  if (!value) return Failure{denominator->units == 0 ? "分母不能为 0" : kOutOfRange};
  Result<ExactNumber> fraction = AsFractionNumber(*value);
  if (fraction && !wholeText.empty()) fraction->writing = Writing::Mixed;
  return fraction;
}

}  // namespace tandrel
