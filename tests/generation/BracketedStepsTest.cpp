/*
 * Checks how an exercise of three or four numbers with round and square brackets is printed and
 * worked line by line. Each case gives the printed line and the line left after each step. A
 * single "*" stands for an exercise the steps cannot finish: a bracket going below zero, an uneven
 * division before the last step, a zero divisor, or a product leaving 64 bits. The last test
 * compares the general bracket working with the three-number step lines.
 */
#include "generation/BracketedSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generation/WorkedSteps.h"

namespace tandrel {
namespace {

// Short names keep each case of the tables on a few lines.
constexpr Sign kAdd = Sign::Plus, kSub = Sign::Minus, kMul = Sign::Times, kDiv = Sign::Divide;
constexpr BracketShape kRound = BracketShape::Round, kSquare = BracketShape::Square;

// Numbers are whole and the value comes from EvaluateBracketed, so each case shows what the steps
// make of that evaluation. A bracket {1, 2, kRound} encloses numbers 1 to 2, counting from 0, as
// the first case prints (36＋24).
Exercise Four(const std::vector<std::int64_t>& numbers, const std::vector<Sign>& signs,
              const std::vector<Brackets>& brackets) {
  Exercise exercise;
  for (const std::int64_t number : numbers) exercise.numbers.push_back(ExactNumber::Whole(number));
  exercise.signs = signs;
  exercise.brackets = brackets;
  exercise.form = PracticeForm::StepLines;
  exercise.value = EvaluateBracketed(exercise);
  return exercise;
}

// Each exercise as printed, its value, and what is left after each step ("*" for no value).
TEST(BracketedSteps, InnerBracketsFirstThenProductsThenFromTheLeft) {
  constexpr std::int64_t kLarge = 3'037'000'500;  // its square leaves the 64-bit range
  struct Case {
    const char* name;
    Exercise exercise;
    std::string line;
    std::vector<std::string> steps;
  };
  // A remainder shows only in the last step, as 7...4 for 39 ÷ 5; the uneven 7 ÷ 2 that comes
  // earlier gives no steps at all.
  const std::vector<Case> cases{
      {"difference of a sum, divided",
       Four({120, 36, 24, 5}, {kSub, kAdd, kDiv}, {{1, 2, kRound}, {0, 2, kSquare}}),
       "[120－(36＋24)]÷5",
       {"[120－60]÷5", "60÷5", "12"}},
      {"product inside the square brackets before their sum",
       Four({3, 4, 5, 2}, {kMul, kAdd, kMul}, {{1, 3, kSquare}}),
       "3×[4＋5×2]",
       {"3×[4＋10]", "3×14", "42"}},
      {"quotient of a bracketed sum",
       Four({6, 35, 55, 5}, {kMul, kAdd, kDiv}, {{1, 2, kRound}, {1, 3, kSquare}}),
       "6×[(35＋55)÷5]",
       {"6×[90÷5]", "6×18", "108"}},
      {"a bracket on the right end",
       Four({840, 50, 23, 13}, {kDiv, kSub, kAdd}, {{2, 3, kRound}, {1, 3, kSquare}}),
       "840÷[50－(23＋13)]",
       {"840÷[50－36]", "840÷14", "60"}},
      {"no brackets: both products before the sum",
       Four({36, 27, 36, 73}, {kMul, kAdd, kMul}, {}),
       "36×27＋36×73",
       {"972＋36×73", "972＋2628", "3600"}},
      {"no brackets: left to right",
       Four({20, 5, 3, 2}, {kSub, kAdd, kSub}, {}),
       "20－5＋3－2",
       {"15＋3－2", "18－2", "16"}},
      {"a last division leaves a remainder",
       Four({9, 4, 3, 5}, {kAdd, kMul, kDiv}, {{0, 1, kRound}}),
       "(9＋4)×3÷5",
       {"13×3÷5", "39÷5", "7...4"}},
      {"below zero inside the brackets",
       Four({5, 3, 9, 2}, {kMul, kSub, kAdd}, {{1, 2, kRound}}),
       "5×(3－9)＋2",
       {"*"}},
      {"an uneven division before the last step",
       Four({7, 2, 3, 1}, {kDiv, kMul, kAdd}, {}),
       "7÷2×3＋1",
       {"*"}},
      {"division by zero",
       Four({8, 4, 4, 2}, {kDiv, kSub, kAdd}, {{1, 2, kRound}}),
       "8÷(4－4)＋2",
       {"*"}},
      {"a product beyond 64 bits",
       Four({kLarge, kLarge, 1, 1}, {kMul, kAdd, kSub}, {}),
       "3037000500×3037000500＋1－1",
       {"*"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExpressionText(row.exercise), row.line);
    EXPECT_EQ(StepLineTexts(row.exercise), row.steps);
    // Every case, the "*" ones too, is set out as step lines and counts three, whether or not
    // steps can be written.
    EXPECT_EQ(SetOutAsStepLines(row.exercise), true);
    EXPECT_EQ(StepLineCount({row.exercise}), 3);
  }
}

// The three-number step lines keep their own working; for them both ways agree.
TEST(BracketedSteps, AgreeWithThreeNumberWorking) {
  const std::vector<Exercise> exercises{
      Four({36, 12, 2}, {kAdd, kMul}, {{0, 1, kRound}}),
      Four({79, 9, 8}, {kSub, kMul}, {}),
      Four({480, 12, 4}, {kDiv, kMul}, {{1, 2, kRound}}),
      Four({9, 3, 2}, {kSub, kAdd}, {}),
  };
  for (const Exercise& exercise : exercises) {
    SCOPED_TRACE(ExpressionText(exercise));
    // Both must give the same lines, remainder mark included.
    EXPECT_EQ(BracketedStepTexts(exercise, kRemainderMark), StepLineTexts(exercise));
  }
}

}  // namespace
}  // namespace tandrel
