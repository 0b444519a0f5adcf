#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// One exercise as it travels from the generators and the kinds engine to every writer and
// answer key: typed values, rendered to text in one place (the *Text functions below).

// An exact number: a whole number; a decimal held as a scaled integer (`units` ÷ 10^places,
// never binary floating point); or a fraction held reduced with a positive denominator.
enum class NumberKind : std::uint8_t { Whole, Decimal, Fraction };

// How a number is written beside its value: plainly ("3/2", "0.25"); an improper fraction as
// a mixed number ("1又1/2"); a value as a percentage ("25%" for 0.25 or 1/4); a fraction as a
// ratio of its numerator to its denominator ("2∶3"); a fraction whose decimal does not end as
// its recurring decimal ("0.1666…").
enum class Writing : std::uint8_t { Plain, Mixed, Percent, Ratio, Recurring };

struct ExactNumber {
  NumberKind kind = NumberKind::Whole;
  std::int64_t units = 0;        // the whole number, the scaled decimal, or the numerator
  int places = 0;                // digits after a decimal's point
  std::int64_t denominator = 1;  // of a fraction
  Writing writing = Writing::Plain;

  static ExactNumber Whole(std::int64_t value) { return {NumberKind::Whole, value, 0, 1}; }
  // Decimals and fractions are made, checked, by ExactNumbers.h.

  bool operator==(const ExactNumber&) const = default;
};

// Ratio stands between the two terms of a ratio (比): "12∶18".
enum class Sign : std::uint8_t { None, Plus, Minus, Times, Divide, Ratio };
// The signs as printed, UTF-8 encoded; each is one full-width character.
inline constexpr const char* kPlus = "＋";   // U+FF0B
inline constexpr const char* kMinus = "－";  // U+FF0D
inline constexpr const char* kTimes = "×";   // U+00D7
inline constexpr const char* kDivide = "÷";  // U+00F7
inline constexpr const char* kRatio = "∶";   // U+2236

// Brackets around the numbers `first` to `last` (display indexes): the calculation inside is
// worked first. Each bracket prints against its number: "(36" … "12)". An exercise lists inner
// brackets before the ones around them.
enum class BracketShape : std::uint8_t { Round, Square, Curly };
struct Brackets {
  int first = 0;
  int last = 0;
  BracketShape shape = BracketShape::Round;
  bool operator==(const Brackets&) const = default;
};

// The value of an exercise: a number, a quotient with its remainder, or no value at all
// because the calculation went below zero, divided by zero or left the 64-bit range.
struct ExerciseValue {
  enum class State : std::uint8_t { Known, OutOfRange };
  State state = State::Known;
  ExactNumber number;                    // the quotient when there is a remainder
  std::optional<ExactNumber> remainder;  // of a division that does not come out even

  static ExerciseValue Of(ExactNumber number) { return {State::Known, number, std::nullopt}; }
  static ExerciseValue Whole(std::int64_t value) { return Of(ExactNumber::Whole(value)); }
  static ExerciseValue WithRemainder(std::int64_t quotient, std::int64_t remainder) {
    return {State::Known, ExactNumber::Whole(quotient), ExactNumber::Whole(remainder)};
  }
  static ExerciseValue OutOfRange() { return {State::OutOfRange, {}, std::nullopt}; }

  bool operator==(const ExerciseValue&) const = default;
};

// How the exercise is practised on the sheet: its line alone, the line with a column
// calculation beneath, or the line with the column calculations of the two steps it is
// worked in (a mixed exercise of three numbers). The textbook units' own forms follow:
// Written is the written calculation (笔算) set out in a digit grid with room for the working
// (carries, partial products, the steps of a long division); StepLines is the line followed by
// one "＝" line per step to work it out (脱式).
enum class PracticeForm : std::uint8_t { Row, Vertical, WorkedSteps, Written, StepLines };

// The place of the blank: a number's index, or the result; a comparison leaves the relation
// between its two sides blank.
inline constexpr int kResultPlace = -1;
inline constexpr int kRelationPlace = -2;

// How the left-hand side of a comparison stands to its right-hand side (9＋5 ○ 15: Less).
enum class Relation : std::uint8_t { Greater, Less, Equal };
// The circle written between the two sides of a comparison, and the relations that fill it,
// full-width like the signs.
inline constexpr const char* kCompareCircle = "○";  // U+25CB
inline constexpr const char* kGreater = "＞";       // U+FF1E
inline constexpr const char* kLess = "＜";          // U+FF1C
inline constexpr const char* kEqual = "＝";         // U+FF1D
inline constexpr const char* kApproximately = "≈";  // U+2248

// The right-hand side of a comparison: one number, or numbers with the signs between them.
struct Comparison {
  std::vector<ExactNumber> numbers;
  std::vector<Sign> signs;  // one fewer than the numbers
  Relation relation = Relation::Equal;
  bool operator==(const Comparison&) const = default;
};

// A 简便计算 exercise is worked by first putting together two numbers that make a round one
// (45 and 55 in 38 ＋ 45 ＋ 55, 25 and 4 in 25 × 7 × 4): their places, the earlier first.
struct Shortcut {
  int first = 0;
  int second = 1;
  bool operator==(const Shortcut&) const = default;
};

// An equation to solve (解方程, 解比例) instead of a calculation. A linear equation is the
// exercise's numbers and signs with "x" in place of its blank number, equal to its value
// ("3x＋5＝20": numbers 3, 5, 5, blank 1, value 20). A proportion is its four terms in order,
// no signs, "x" in place of the blank term ("3∶4＝x∶12"), its value the unknown's.
enum class EquationShape : std::uint8_t { Linear, Proportion };
struct Equation {
  EquationShape shape = EquationShape::Linear;
  bool operator==(const Equation&) const = default;
};

struct Exercise {
  std::vector<ExactNumber> numbers;  // in display order
  std::vector<Sign> signs;           // between the numbers: one fewer
  std::vector<Brackets> brackets;
  int blank = kResultPlace;
  ExerciseValue value;
  PracticeForm form = PracticeForm::Row;
  std::optional<Shortcut> shortcut;  // worked the short way in step lines
  // Set, the exercise compares its numbers and signs with this right-hand side instead of
  // working out a result: the line's result part holds the right-hand side, its "=" part the
  // circle, and the blank is kRelationPlace.
  std::optional<Comparison> comparison;
  // The value is rounded (商的近似数, 积的近似数): "≈" stands where "=" does.
  bool approximate = false;
  std::optional<Equation> equation;

  int NumberCount() const { return static_cast<int>(numbers.size()); }
  bool operator==(const Exercise&) const = default;
};

// The parts of an exercise's line, left to right, as the writers lay them out.
enum RowPart : int {
  kFirstNumber = 0,
  kFirstSign = 1,
  kSecondNumber = 2,
  kSecondSign = 3,
  kThirdNumber = 4,
  kEquals = 5,
  kResult = 6,
};
inline constexpr int kRowPartCount = 7;

// The part of the line that holds a place (a number's index or kResultPlace).
constexpr RowPart PartOfPlace(int place) {
  if (place == kRelationPlace) return kEquals;
  return place == kResultPlace ? kResult : static_cast<RowPart>(2 * place);
}

// The one rendering of numbers, signs and values as every writer prints them: "305", "3.50",
// "3/4"; the sign's text, "" for no sign; "7...2" for
// a quotient and its remainder (a writer may print its own mark between them), "*" for no
// value.
inline constexpr std::string_view kRemainderMark = "...";
std::string NumberText(const ExactNumber& number);
std::string SignText(Sign sign);
// The sign of a printed sign's text; Sign::None for any other text.
Sign SignOfText(std::string_view text);
std::string ValueText(const ExerciseValue& value, std::string_view remainderMark = kRemainderMark);

// The value at a place: a number, or the exercise's value.
ExerciseValue ValueAt(const Exercise& exercise, int place);
// What fills the blank: the answer an answer key prints.
inline ExerciseValue Answer(const Exercise& exercise) { return ValueAt(exercise, exercise.blank); }

std::string RelationText(Relation relation);
// The right-hand side of a comparison as printed: "15", "7×1".
std::string ComparedText(const Comparison& comparison);
// The answer key's text for the blank: the relation of a comparison, an equation's solution
// ("x＝5"), else the Answer's value.
std::string AnswerText(const Exercise& exercise, std::string_view remainderMark = kRemainderMark);

// The text of a part of the line, blank or not (the blank's part shows its answer); "" for a
// number or sign the exercise does not have. A comparison's "=" part is its relation, its
// result part the right-hand side. A number carries the brackets that open before it
// or close after it.
std::string PartText(const Exercise& exercise, int part);
// `text` (a number or a blank standing at `place`) with the brackets that open before the place
// and close after it.
std::string Bracketed(const Exercise& exercise, int place, std::string text);
bool IsBlankPart(const Exercise& exercise, int part);
// The left-hand side of an exercise as one text, every number with its brackets and the signs
// between them: "[120－(36＋24)]÷5"; an equation whole, "3(x＋2)＝15".
std::string ExpressionText(const Exercise& exercise);

// The widest text of each number, sign and result over a sheet, in characters (each sign one).
struct DisplayWidths {
  std::array<int, 3> numbers{};
  std::array<int, 2> signs{};
  int result = 0;
  bool operator==(const DisplayWidths&) const = default;
};
DisplayWidths MeasureWidths(const std::vector<Exercise>& exercises);

// The width of an exercise's left-hand side on one line, each sign counting two columns.
int ExpressionWidth(const DisplayWidths& widths, int operandCount);

// An exercise or one worked step as its column calculation sets it out: the numbers with
// the signs between them and the result, each with its value and whether it is a blank.
struct FormEntry {
  ExerciseValue value;
  bool blank = false;
};
struct ColumnForm {
  std::vector<FormEntry> numbers;
  std::vector<Sign> signs;
  FormEntry result;
};
ColumnForm ColumnFormOf(const Exercise& exercise);

// A form's number `index` and sign `index` as printed, "" for one the form does not have; a
// blank shows its value here, the writers put their own blank in its place.
std::string FormNumberText(const ColumnForm& form, std::size_t index,
                           std::string_view remainderMark = kRemainderMark);
std::string FormSignText(const ColumnForm& form, std::size_t index);
bool IsFormBlank(const ColumnForm& form, std::size_t index);

}  // namespace tandrel
