/*
 * Draws worksheets with the real generator from window choices, then checks an answer key's fields
 * against them. GeneratedCases builds the choices for each blank mode and operand count, with
 * fixed seeds. ExpectAnsweredExercise compares every shown field except the blank with the
 * exercise's own text. It then recomputes the arithmetic through Even and the two- and
 * three-number checks. Most checks are nonfatal expectations, so one bad exercise does not hide
 * the others.
 */
#include "AnswerKeyCheck.h"
#include "support/GenerateFromChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tandrel::answerkey {

namespace {

GeneratedWorksheet Generate(const WindowChoices& choices, std::uint64_t seed) {
  std::optional<GeneratedWorksheet> worksheet = test_support::GenerateFromChoices(choices, seed);
  EXPECT_TRUE(worksheet.has_value()) << "choices refused";
  // A refused draw has already failed the test; an empty worksheet is returned so callers need not
  // handle a missing one.
  return worksheet ? std::move(*worksheet) : GeneratedWorksheet{};
}

std::int64_t Number(const std::string& text) {
  EXPECT_FALSE(text.empty());
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      << "not a whole number: " << text;
  // Only plain digits pass, so a sign, a decimal point or a "..." remainder is reported. Empty
  // text gives 0 so that stoll does not throw.
  return text.empty() ? 0 : std::stoll(text);
}

bool TakesPrecedence(const std::string& sign) { return sign == kTimes || sign == kDivide; }

// One step of an exercise that must come out even.
std::int64_t Even(std::int64_t left, const std::string& sign, std::int64_t right) {
  if (sign == kPlus) return left + right;
  if (sign == kMinus) return left - right;
  if (sign == kTimes) return left * right;
  EXPECT_EQ(sign, kDivide);
  EXPECT_NE(right, 0);
  // Returns 0 after the failed check instead of dividing by zero.
  if (right == 0) return 0;
  EXPECT_EQ(left % right, 0) << left << " ÷ " << right << " inside a longer exercise";
  return left / right;
}

void ExpectTwoNumbersRight(const ShownFields& f) {
  const std::int64_t a = Number(f[kFirstNumber]);
  const std::int64_t b = Number(f[kSecondNumber]);
  const std::string& result = f[kResult];
  const std::size_t dots = result.find("...");
  if (f[kFirstSign] == kDivide && dots != std::string::npos) {
    const std::int64_t quotient = Number(result.substr(0, dots));
    // "17 ÷ 5" shown as "3...2" splits at the three dots into quotient 3 and remainder 2. The
    // checks need 3 × 5 + 2 = 17 and 0 < 2 < 5.
    const std::int64_t remainder = Number(result.substr(dots + 3));
    EXPECT_EQ(quotient * b + remainder, a) << result;
    EXPECT_GT(remainder, 0) << result;
    EXPECT_LT(remainder, b) << result;
    return;
  }
  EXPECT_EQ(Number(result), Even(a, f[kFirstSign], b));
}

void ExpectThreeNumbersRight(const ShownFields& f) {
  const std::int64_t a = Number(f[kFirstNumber]);
  const std::int64_t b = Number(f[kSecondNumber]);
  const std::int64_t c = Number(f[kThirdNumber]);
  const std::string& first = f[kFirstSign];
  const std::string& second = f[kSecondSign];
  // Only a × or ÷ after a + or − is worked first: "79 − 9 × 8" gives 79 − 72 = 7. Both "8 × 6 ÷ 4"
  // and "12 + 3 − 5" go left to right.
  const std::int64_t value = TakesPrecedence(second) && !TakesPrecedence(first)
                                 ? Even(a, first, Even(b, second, c))
                                 : Even(Even(a, first, b), second, c);
  EXPECT_EQ(Number(f[kResult]), value);
}

}  // namespace

std::vector<GeneratedCase> GeneratedCases(ExportKind kind, int perRow, bool vertical) {
  std::vector<GeneratedCase> cases;
  for (const int operands : {2, 3}) {
    for (int blankIndex = 0; blankIndex <= 4; ++blankIndex) {
      // Two numbers have no third number, so blank mode 3 is skipped, leaving nine cases in all.
      if (operands == 2 && blankIndex == 3) continue;  // no third number
      WindowChoices choices;
      choices.subtract = choices.multiply = choices.divide = true;
      choices.mixed = operands == 3;
      choices.operands = OperandsOf(operands);
      // Three-number exercises divide exactly because Even requires every step inside them to come
      // out even.
      choices.division = operands == 2 ? DivisionMode::Remainder
                                       : DivisionMode::Exact;  // remainders, or exact inside three
      choices.mul.first = "2";
      choices.div.first = "2";
      choices.countText = "120";
      choices.perRowText = std::to_string(perRow);
      choices.blank = static_cast<BlankMode>(blankIndex);
      choices.exportKind = kind;
      choices.vertical = vertical;
      choices.answers = true;
      GeneratedWorksheet worksheet =
          Generate(choices, 2011 + static_cast<std::uint64_t>(operands * 10 + blankIndex));
      cases.push_back(
          {std::to_string(operands) + " numbers, blank mode " + std::to_string(blankIndex),
           std::move(worksheet)});
    }
  }
  return cases;
}

void ExpectAnsweredExercise(const GeneratedWorksheet& worksheet, int index,
                            const ShownFields& shown, int markedField) {
  SCOPED_TRACE("exercise " + std::to_string(index + 1));
  ASSERT_LT(static_cast<std::size_t>(index), worksheet.exercises.size());
  const Exercise& exercise = worksheet.exercises[static_cast<std::size_t>(index)];
  EXPECT_TRUE(IsBlankPart(exercise, markedField))
      << "the marked field " << markedField << " is not the blank";
  for (int field = 0; field < static_cast<int>(shown.size()); ++field) {
    if (field != markedField) {
      EXPECT_EQ(shown[static_cast<std::size_t>(field)], PartText(exercise, field))
          << "field " << field;
    }
  }
  const std::vector<int>& overflows = worksheet.overflowNumbers;
  // overflowNumbers holds 1-based exercise numbers, hence index + 1. Those exercises keep the
  // field comparison but skip the arithmetic.
  if (std::find(overflows.begin(), overflows.end(), index + 1) != overflows.end()) return;
  if (worksheet.settings.operandCount == 2) {
    ExpectTwoNumbersRight(shown);
  } else {
    ExpectThreeNumbersRight(shown);
  }
}

}  // namespace tandrel::answerkey
