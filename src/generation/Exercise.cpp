/*
 * Turns exercises and their numbers into display text and measures them for layout. Numbers print
 * through NumberText, which chooses by the number's writing among plain, mixed, percent, ratio and
 * recurring forms; the mixed and recurring forms print plain when they do not apply, and a value
 * out of range prints as "*". PartText splits an exercise into numbered parts (numbers, signs, the
 * equals mark and the result), which MeasureWidths reads to find each column's widest text in
 * characters. ColumnFormOf and the Form helpers give the same numbers for a column layout, with
 * the blank place flagged.
 */
#include "generation/Exercise.h"

#include "generation/ExactNumbers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

#include "generation/Equations.h"
#include "generation/ExactArithmetic.h"
#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

// Decimals take 1 to 18 places, as 10^18 is the largest power of ten int64 holds.
constexpr int kMostDecimalPlaces = 18;
// Printed in place of a value that is out of range or whose text could not be worked out.
constexpr const char* kNoValue = "*";

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// "3.05" for 305 at two places: the digits after the point padded with zeros.
std::string DecimalText(std::int64_t units, int places) {
  const std::uint64_t magnitude = Magnitude(units);
  const auto scale = static_cast<std::uint64_t>(PowerOfTen(places));
  // The part after the point is padded at the front to `places` digits: 305 at two places gives
  // "5", padded to "05", so "3.05"; -5 gives "-0.05", the sign kept though the whole part is 0.
  std::string fraction = std::to_string(magnitude % scale);
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return (units < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction;
}

std::size_t CharacterCount(const std::string& utf8) {
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a full-width sign such
  // as "＋" counts as one.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

int Width(const std::string& text) { return static_cast<int>(CharacterCount(text)); }

std::string PlainText(const ExactNumber& number) {
  switch (number.kind) {
    case NumberKind::Whole:
      break;
    case NumberKind::Decimal:
      return DecimalText(number.units, number.places);
    case NumberKind::Fraction:
      return Digits(number.units) + "/" + Digits(number.denominator);
  }
  return Digits(number.units);
}

// A percentage keeps the places its value is written with, less the two the point moves:
// 0.125 is "12.5%", 0.25 "25%".
std::string PercentText(const ExactNumber& number) {
  if (number.kind == NumberKind::Decimal) {
    // A decimal of two places or fewer becomes a whole percentage, scaled back up: 0.5 (5 at one
    // place) gives 5 × 10 = "50%"; 0.125 keeps one place, "12.5%".
    const int places = std::max(0, number.places - 2);
    const ExactNumber shown = places == 0
                                  ? ExactNumber::Whole(number.units * PowerOfTen(2 - number.places))
                                  : ExactNumber{NumberKind::Decimal, number.units, places, 1};
    return PlainText(shown) + "%";
  }
  // Any other number is multiplied by 100 exactly and simplified to a decimal when one ends: 1/8
  // gives 25/2, "12.5%"; 1/3 gives 100/3, "100/3%". A failed product prints "*".
  const Result<ExactNumber> hundredfold =
      Apply(Sign::Times, Written(number, Writing::Plain), ExactNumber::Whole(100));
  if (!hundredfold) return kNoValue;
  return PlainText(Simplest(*hundredfold, true)) + "%";
}

// The repeating digits written out, at least three of them and the period at least twice,
// then "…": 0.333…, 0.4545…, 0.1666….
std::string RecurringText(const ExactNumber& number) {
  const std::optional<RecurringDecimal> decimal = RecurringOf(number);
  // A fraction whose decimal ends, or whose period is longer than six digits, prints plain.
  if (!decimal) return PlainText(number);
  std::string text = decimal->fixed;
  std::string written;
  // Repeats the period until at least three digits and two periods are written: "3" gives "333",
  // "09" gives "0909".
  while (written.size() < 3 || written.size() < 2 * decimal->repeating.size()) {
    written += decimal->repeating;
  }
  return text + written + "…";
}

std::string MixedText(const ExactNumber& number) {
  // Only fractions at least 1 in size print mixed: 7/2 is "3又1/2", while 1/2 and whole numbers
  // print plain.
  if (number.kind != NumberKind::Fraction ||
      Magnitude(number.units) < Magnitude(number.denominator))
    return PlainText(number);
  const MixedParts parts = MixedPartsOf(number);
  return Digits(parts.whole) + "又" + Digits(parts.numerator) + "/" + Digits(parts.denominator);
}

}  // namespace

Result<ExactNumber> MakeDecimal(std::int64_t units, int places) {
  if (places < 1 || places > kMostDecimalPlaces) return Failure{"小数位数必须在 1 到 18 之间"};
  return ExactNumber{NumberKind::Decimal, units, places, 1};
}

Result<ExactNumber> MakeFraction(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) return Failure{"分母不能为 0"};
  // Dividing the magnitudes by their gcd reduces -6/-4 to 3/2 and 6/-4 to -3/2; zero comes out as
  // 0/1 without a sign.
  const std::uint64_t divisor = std::gcd(Magnitude(numerator), Magnitude(denominator));
  std::uint64_t top = Magnitude(numerator) / divisor;
  std::uint64_t bottom = Magnitude(denominator) / divisor;
  const bool negative = (numerator < 0) != (denominator < 0) && top != 0;
  const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // Only a magnitude of 2^63, the int64 minimum left unreduced, can pass the limit.
  if (top > limit || bottom > limit) return Failure{"分数超出了可以计算的范围"};
  const auto signedTop = static_cast<std::int64_t>(top);
  return ExactNumber{NumberKind::Fraction, negative ? -signedTop : signedTop, 0,
                     static_cast<std::int64_t>(bottom)};
}

std::string NumberText(const ExactNumber& number) {
  switch (number.writing) {
    case Writing::Plain:
      break;
    case Writing::Mixed:
      return MixedText(number);
    case Writing::Percent:
      return PercentText(number);
    case Writing::Ratio:
      // A ratio prints the stored numerator and denominator either side of kRatio, so 3/4 reads
      // 3∶4.
      return Digits(number.units) + kRatio + Digits(number.denominator);
    case Writing::Recurring:
      return RecurringText(number);
  }
  return PlainText(number);
}

std::string SignText(Sign sign) {
  switch (sign) {
    case Sign::None:
      break;
    case Sign::Plus:
      return kPlus;
    case Sign::Minus:
      return kMinus;
    case Sign::Times:
      return kTimes;
    case Sign::Divide:
      return kDivide;
    case Sign::Ratio:
      return kRatio;
  }
  return {};
}

Sign SignOfText(std::string_view text) {
  // Matches the text against each sign's printed form; anything else, an empty field included, is
  // Sign::None.
  for (const Sign sign : {Sign::Plus, Sign::Minus, Sign::Times, Sign::Divide, Sign::Ratio}) {
    if (text == SignText(sign)) return sign;
  }
  return Sign::None;
}

std::string ValueText(const ExerciseValue& value, std::string_view remainderMark) {
  if (value.state == ExerciseValue::State::OutOfRange) return kNoValue;
  std::string text = NumberText(value.number);
  // A remainder follows its quotient after remainderMark.
  if (value.remainder) text += std::string(remainderMark) + NumberText(*value.remainder);
  return text;
}

ExerciseValue ValueAt(const Exercise& exercise, int place) {
  // A place inside the exercise's numbers gives that number; any other place, such as the result,
  // gives the exercise's value.
  if (place >= 0 && place < exercise.NumberCount()) {
    return ExerciseValue::Of(exercise.numbers[static_cast<std::size_t>(place)]);
  }
  return exercise.value;
}

std::string RelationText(Relation relation) {
  switch (relation) {
    case Relation::Greater:
      return kGreater;
    case Relation::Less:
      return kLess;
    case Relation::Equal:
      break;
  }
  return kEqual;
}

std::string ComparedText(const Comparison& comparison) {
  std::string text;
  for (std::size_t i = 0; i < comparison.numbers.size(); ++i) {
    if (i > 0 && i - 1 < comparison.signs.size()) text += SignText(comparison.signs[i - 1]);
    text += NumberText(comparison.numbers[i]);
  }
  return text;
}

std::string AnswerText(const Exercise& exercise, std::string_view remainderMark) {
  // A comparison answers with its relation and an equation with its solution before any value is
  // read.
  if (exercise.comparison) return RelationText(exercise.comparison->relation);
  if (exercise.equation) return SolutionText(exercise);
  return ValueText(Answer(exercise), remainderMark);
}

std::string Bracketed(const Exercise& exercise, int place, std::string text) {
  static constexpr std::array<std::pair<char, char>, 3> kShapes{
      {{'(', ')'}, {'[', ']'}, {'{', '}'}}};
  // Inner brackets come first in the list, so the outer ones end up outside them: "[(5".
  for (const Brackets& brackets : exercise.brackets) {
    // The shape indexes the three bracket pairs: 0 round, 1 square, 2 curly.
    const auto [opening, closing] = kShapes[static_cast<std::size_t>(brackets.shape)];
    if (brackets.first == place) text.insert(text.begin(), opening);
    if (brackets.last == place) text.push_back(closing);
  }
  return text;
}

std::string PartText(const Exercise& exercise, int part) {
  if (part == kEquals) {
    if (exercise.comparison) return RelationText(exercise.comparison->relation);
    // An approximate result uses kApproximately in place of "=".
    return exercise.approximate ? kApproximately : "=";
  }
  if (part == kResult) {
    return exercise.comparison ? ComparedText(*exercise.comparison) : ValueText(exercise.value);
  }
  // Other parts alternate: even parts are numbers and odd parts signs, so part 3 is the second
  // sign and part 4 the third number; a part past the end is empty text.
  const auto index = static_cast<std::size_t>(part / 2);
  if (part % 2 == 1) return index < exercise.signs.size() ? SignText(exercise.signs[index]) : "";
  if (index >= exercise.numbers.size()) return "";
  return Bracketed(exercise, static_cast<int>(index), NumberText(exercise.numbers[index]));
}

bool IsBlankPart(const Exercise& exercise, int part) { return part == PartOfPlace(exercise.blank); }

std::string ExpressionText(const Exercise& exercise) {
  // An equation prints through EquationText; other exercises join numbers and signs, each number
  // with its brackets.
  if (exercise.equation) return EquationText(exercise);
  std::string text;
  for (std::size_t i = 0; i < exercise.numbers.size(); ++i) {
    if (i > 0 && i - 1 < exercise.signs.size()) text += SignText(exercise.signs[i - 1]);
    text += Bracketed(exercise, static_cast<int>(i), NumberText(exercise.numbers[i]));
  }
  return text;
}

DisplayWidths MeasureWidths(const std::vector<Exercise>& exercises) {
  DisplayWidths widths;
  for (const Exercise& exercise : exercises) {
    for (std::size_t i = 0; i < widths.numbers.size(); ++i) {
      // Each column's width is the widest text any exercise puts there, counted in characters.
      widths.numbers[i] =
          std::max(widths.numbers[i], Width(PartText(exercise, PartOfPlace(static_cast<int>(i)))));
    }
    for (std::size_t i = 0; i < widths.signs.size(); ++i) {
      widths.signs[i] =
          std::max(widths.signs[i], Width(PartText(exercise, 2 * static_cast<int>(i) + 1)));
    }
    widths.result = std::max(widths.result, Width(PartText(exercise, kResult)));
  }
  return widths;
}

int ExpressionWidth(const DisplayWidths& widths, int operandCount) {
  // Each sign column counts twice: with a sign width of 1 and numbers 2 and 3 wide, two numbers
  // take 2 + 2 + 3 = 7.
  int width = 2 * widths.signs[0] + widths.numbers[0] + widths.numbers[1];
  if (operandCount == 3) width += 2 * widths.signs[1] + widths.numbers[2];
  return width;
}

ColumnForm ColumnFormOf(const Exercise& exercise) {
  ColumnForm form;
  for (int place = 0; place < exercise.NumberCount(); ++place) {
    // A number is blank when the exercise's blank place is its index; the result is blank at
    // kResultPlace.
    form.numbers.push_back({ValueAt(exercise, place), exercise.blank == place});
  }
  form.signs = exercise.signs;
  form.result = {exercise.value, exercise.blank == kResultPlace};
  return form;
}

std::string FormNumberText(const ColumnForm& form, std::size_t index,
                           std::string_view remainderMark) {
  // An index past the end gives empty text, so a form with fewer numbers prints empty cells.
  return index < form.numbers.size() ? ValueText(form.numbers[index].value, remainderMark) : "";
}

std::string FormSignText(const ColumnForm& form, std::size_t index) {
  return index < form.signs.size() ? SignText(form.signs[index]) : "";
}

bool IsFormBlank(const ColumnForm& form, std::size_t index) {
  return index < form.numbers.size() && form.numbers[index].blank;
}

}  // namespace tandrel
