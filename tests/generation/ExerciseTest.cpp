/*
 * Pins the texts every worksheet writer prints: numbers, full-width operator signs, values with
 * remainders, the parts of an exercise row with its blank, brackets, the column widths measured
 * from those texts, and the column form. ThreeNumbers builds the shared fixture 120 − 3 × 40 = 0
 * with the second number as the blank.
 */
#include "generation/Exercise.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "generation/ExactNumbers.h"

namespace tandrel {
namespace {

// Every writer prints what these functions render, so each text is pinned here.
TEST(ExerciseText, RendersNumbersSignsAndValues) {
  EXPECT_EQ(NumberText(ExactNumber::Whole(305)), "305");
  EXPECT_EQ(NumberText(ExactNumber::Whole(-7)), "-7");
  // MakeDecimal(n, places) holds n / 10^places, so 305 at 2 places renders as "3.05"; the minimum
  // int64 at 18 places still renders in full.
  EXPECT_EQ(NumberText(*MakeDecimal(305, 2)), "3.05");
  EXPECT_EQ(NumberText(*MakeDecimal(350, 2)), "3.50");  // the places are kept
  EXPECT_EQ(NumberText(*MakeDecimal(-5, 3)), "-0.005");
  EXPECT_EQ(NumberText(*MakeDecimal(std::numeric_limits<std::int64_t>::min(), 18)),
            "-9.223372036854775808");
  // A negative denominator moves its sign to the numerator before reducing; zero renders as "0/1".
  EXPECT_EQ(NumberText(*MakeFraction(6, -8)), "-3/4");
  EXPECT_EQ(NumberText(*MakeFraction(0, 5)), "0/1");

  EXPECT_EQ(SignText(Sign::Plus), kPlus);
  EXPECT_EQ(SignText(Sign::Divide), kDivide);
  EXPECT_EQ(SignText(Sign::None), "");
  for (const Sign sign : {Sign::Plus, Sign::Minus, Sign::Times, Sign::Divide}) {
    // SignOfText inverts SignText for each of the four operators.
    EXPECT_EQ(SignOfText(SignText(sign)), sign);
  }
  EXPECT_EQ(SignOfText("+"), Sign::None);  // only the full-width signs are ours

  EXPECT_EQ(ValueText(ExerciseValue::Whole(12)), "12");
  // The default separator between quotient and remainder is "..."; the second argument replaces
  // it.
  EXPECT_EQ(ValueText(ExerciseValue::WithRemainder(7, 2)), "7...2");
  EXPECT_EQ(ValueText(ExerciseValue::WithRemainder(7, 2), "……"), "7……2");
  EXPECT_EQ(ValueText(ExerciseValue::OutOfRange()), "*");
}

TEST(ExerciseText, RefusesNumbersItCannotHoldExactly) {
  // A decimal needs between 1 and 18 places, and a fraction needs a nonzero denominator and a
  // numerator other than the minimum int64.
  EXPECT_FALSE(MakeDecimal(5, 0).ok());
  EXPECT_FALSE(MakeDecimal(5, 19).ok());
  EXPECT_FALSE(MakeFraction(1, 0).ok());
  EXPECT_FALSE(MakeFraction(std::numeric_limits<std::int64_t>::min(), 1).ok());
  EXPECT_FALSE(MakeFraction(1, 0).reason().empty());
}

// The row holds true, since 3 × 40 = 120 and 120 − 120 = 0; blank 1 hides the second number, whose
// answer is 3.
Exercise ThreeNumbers() {
  Exercise exercise;
  exercise.numbers = {ExactNumber::Whole(120), ExactNumber::Whole(3), ExactNumber::Whole(40)};
  exercise.signs = {Sign::Minus, Sign::Times};
  exercise.value = ExerciseValue::Whole(0);
  exercise.blank = 1;
  return exercise;
}

TEST(ExerciseParts, ShowEveryPartAndTheBlanksAnswer) {
  const Exercise exercise = ThreeNumbers();
  const std::vector<std::string> parts{"120", kMinus, "3", kTimes, "40", "=", "0"};
  for (int part = 0; part < kRowPartCount; ++part) {
    EXPECT_EQ(PartText(exercise, part), parts[static_cast<std::size_t>(part)]) << part;
    EXPECT_EQ(IsBlankPart(exercise, part), part == kSecondNumber) << part;
  }
  EXPECT_EQ(Answer(exercise), ExerciseValue::Whole(3));

  Exercise two;
  two.numbers = {ExactNumber::Whole(23), ExactNumber::Whole(3)};
  two.signs = {Sign::Divide};
  two.value = ExerciseValue::WithRemainder(7, 2);
  // With two numbers, the parts for the second sign and third number are empty, and the result is
  // the blank without `blank` being set here.
  EXPECT_EQ(PartText(two, kSecondSign), "");
  EXPECT_EQ(PartText(two, kThirdNumber), "");
  EXPECT_EQ(Answer(two), two.value);
  EXPECT_TRUE(IsBlankPart(two, kResult));
}

// A bracket prints against its number, the blank's answer included, and nested brackets close
// inside out; the widths count the brackets.
TEST(ExerciseParts, BracketsStandAgainstTheirNumbers) {
  Exercise exercise = ThreeNumbers();
  // Each bracket spans number indexes first to last. The opener prints before the first number and
  // the closers after the last, inner first, giving "40)]".
  exercise.brackets = {{1, 2, BracketShape::Round}, {0, 2, BracketShape::Square}};
  EXPECT_EQ(PartText(exercise, kFirstNumber), "[120");
  EXPECT_EQ(PartText(exercise, kSecondNumber), "(3");
  EXPECT_EQ(PartText(exercise, kThirdNumber), "40)]");
  EXPECT_EQ(Bracketed(exercise, 1, "__"), "(__");
  EXPECT_EQ(PartText(exercise, kFirstSign), kMinus);
  const DisplayWidths widths = MeasureWidths({exercise});
  EXPECT_EQ(widths.numbers, (std::array<int, 3>{4, 2, 4}));
}

// Widths count characters of the rendering, a full-width sign as one, blanks included.
TEST(ExerciseParts, WidthsComeFromTheRendering) {
  Exercise two;
  two.numbers = {ExactNumber::Whole(23), ExactNumber::Whole(3)};
  two.signs = {Sign::Divide};
  two.value = ExerciseValue::WithRemainder(7, 2);
  // Each width is the longest text in its column across all exercises. The first number is
  // max("23", "120") = 3, the third is max("", "40") = 2, and the result is "7...2" = 5.
  const DisplayWidths widths = MeasureWidths({two, ThreeNumbers()});
  EXPECT_EQ(widths.numbers, (std::array<int, 3>{3, 1, 2}));
  EXPECT_EQ(widths.signs, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(widths.result, 5);
  EXPECT_EQ(ExpressionWidth(widths, 2), 2 + 3 + 1);
  EXPECT_EQ(ExpressionWidth(widths, 3), 2 + 3 + 1 + 2 + 2);
}

TEST(ExerciseParts, AColumnFormKeepsTheBlankAndEveryValue) {
  // The form keeps the blank's text "3". An index past the three numbers or the two signs gives
  // empty text and is not blank.
  const ColumnForm form = ColumnFormOf(ThreeNumbers());
  ASSERT_EQ(form.numbers.size(), 3u);
  EXPECT_EQ(FormNumberText(form, 1), "3");
  EXPECT_TRUE(IsFormBlank(form, 1));
  EXPECT_FALSE(IsFormBlank(form, 0));
  EXPECT_FALSE(IsFormBlank(form, 3));
  EXPECT_EQ(FormNumberText(form, 3), "");
  EXPECT_EQ(FormSignText(form, 1), kTimes);
  EXPECT_EQ(FormSignText(form, 2), "");
  EXPECT_FALSE(form.result.blank);
}

}  // namespace
}  // namespace tandrel
