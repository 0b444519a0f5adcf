/*
 * Checks how linear equations and proportions are printed and solved line by line. Linear builds
 * an Exercise whose blank index marks the unknown and whose value is the right-hand side. Each
 * case compares the printed equation and its solving lines with the textbook's. EquationReader, an
 * independent reader, then confirms that every line holds at the stated solution and that the
 * equation fails at the solution plus one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/Equations.h"
#include "generation/ExactArithmetic.h"
#include "generation/WorkedSteps.h"
#include "support/EquationCheck.h"

namespace tandrel {
namespace {

using test_support::EquationReader;
using test_support::ProportionExercise;

// Short names for the Sign values keep each case on one line.
constexpr Sign kAdd = Sign::Plus;
constexpr Sign kTake = Sign::Minus;
constexpr Sign kMul = Sign::Times;
constexpr Sign kDiv = Sign::Divide;

// A linear equation: its numbers and signs, the unknown's place and the right-hand side.
Exercise Linear(std::vector<std::int64_t> numbers, std::vector<Sign> signs, int unknown,
                std::int64_t right, std::vector<Brackets> brackets = {}) {
  // Stores each number as a whole ExactNumber. Brackets name index pairs of enclosed numbers, so
  // {1, 2} wraps the second and third numbers, as in 6(x－12).
  Exercise exercise;
  for (const std::int64_t number : numbers) exercise.numbers.push_back(ExactNumber::Whole(number));
  exercise.signs = std::move(signs);
  exercise.brackets = std::move(brackets);
  exercise.blank = unknown;
  exercise.value = ExerciseValue::Whole(right);
  exercise.form = PracticeForm::StepLines;
  exercise.equation = Equation{EquationShape::Linear};
  return exercise;
}

// The same with decimals as the catalogue writes them: "2.4", "0.5".
Exercise Linear(const std::vector<std::string>& numbers, std::vector<Sign> signs, int unknown,
                const std::string& right, std::vector<Brackets> brackets = {}) {
  // Builds the exercise with zeros, then overwrites each number and the right side with the parsed
  // decimal; value() requires every string to parse.
  Exercise exercise = Linear(std::vector<std::int64_t>(numbers.size()), std::move(signs), unknown,
                             0, std::move(brackets));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    exercise.numbers[i] = ParseExactNumber(numbers[i]).value();
  }
  exercise.value = ExerciseValue::Of(ParseExactNumber(right).value());
  return exercise;
}

struct SolvedCase {
  const char* name;
  Exercise exercise;
  std::string equation;
  std::vector<std::string> lines;
};

// Every shape as the textbook writes it and solves it by the properties of equality, the
// solution last; every printed line holds at the solution, read apart from the program.
TEST(Equations, PrintedAndSolvedAsTheTextbookDoes) {
  // In ax_plus_b, 3x＋14＝32 has its unknown at index 1 holding 6, since 3 × 6 + 14 = 32. In
  // a_minus_x and a_divided_by_x the unknown is first moved across, which adds two lines before
  // the usual pair.
  const std::vector<SolvedCase> cases{
      {"x_plus_a", Linear({72, 45}, {kAdd}, 0, 117), "x＋45＝117", {"x＋45－45＝117－45", "x＝72"}},
      {"x_minus_a",
       Linear({141, 36}, {kTake}, 0, 105),
       "x－36＝105",
       {"x－36＋36＝105＋36", "x＝141"}},
      {"a_minus_x",
       Linear({20, 11}, {kTake}, 1, 9),
       "20－x＝9",
       {"20－x＋x＝9＋x", "9＋x＝20", "9＋x－9＝20－9", "x＝11"}},
      {"a_times_x", Linear({8, 10}, {kMul}, 1, 80), "8x＝80", {"8x÷8＝80÷8", "x＝10"}},
      {"x_divided_by_a", Linear({147, 7}, {kDiv}, 0, 21), "x÷7＝21", {"x÷7×7＝21×7", "x＝147"}},
      {"a_divided_by_x",
       Linear({36, 9}, {kDiv}, 1, 4),
       "36÷x＝4",
       {"36÷x×x＝4×x", "4x＝36", "4x÷4＝36÷4", "x＝9"}},
      {"ax_plus_b",
       Linear({3, 6, 14}, {kMul, kAdd}, 1, 32),
       "3x＋14＝32",
       {"3x＋14－14＝32－14", "3x＝18", "3x÷3＝18÷3", "x＝6"}},
      {"ax_minus_b",
       Linear({9, 13, 47}, {kMul, kTake}, 1, 70),
       "9x－47＝70",
       {"9x－47＋47＝70＋47", "9x＝117", "9x÷9＝117÷9", "x＝13"}},
      {"a_bracket_x_minus_b",
       Linear({6, 26, 12}, {kMul, kTake}, 1, 84, {{1, 2}}),
       "6(x－12)＝84",
       {"6(x－12)÷6＝84÷6", "x－12＝14", "x－12＋12＝14＋12", "x＝26"}},
      {"bracket_x_plus_b_times_a",
       Linear({6, 3, 8}, {kAdd, kMul}, 0, 72, {{0, 1}}),
       "(x＋3)×8＝72",
       {"(x＋3)×8÷8＝72÷8", "x＋3＝9", "x＋3－3＝9－3", "x＝6"}},
      {"proportion_third",
       ProportionExercise({3, 4, 9, 12}, 2),
       "3∶4＝x∶12",
       {"4x＝3×12", "x＝3×12÷4", "x＝9"}},
      {"proportion_last",
       ProportionExercise({6, 42, 9, 63}, 3),
       "6∶42＝9∶x",
       {"6x＝42×9", "x＝42×9÷6", "x＝63"}},
      {"proportion_first",
       ProportionExercise({10, 4, 15, 6}, 0),
       "x∶4＝15∶6",
       {"6x＝4×15", "x＝4×15÷6", "x＝10"}},
      {"proportion_second",
       ProportionExercise({2, 5, 8, 20}, 1),
       "2∶x＝8∶20",
       {"8x＝2×20", "x＝2×20÷8", "x＝5"}},
      // Decimals (简易方程 of 五年级上册): each worked value written as the textbook does, without
      // the zeros a written calculation leaves at its end (4.2－1.2 is 3, 1.2×2 is 2.4).
      {"decimal_x_plus_a",
       Linear({"1.4", "3.2"}, {kAdd}, 0, "4.6"),
       "x＋3.2＝4.6",
       {"x＋3.2－3.2＝4.6－3.2", "x＝1.4"}},
      {"decimal_x_minus_a",
       Linear({"5.8", "1.8"}, {kTake}, 0, "4"),
       "x－1.8＝4",
       {"x－1.8＋1.8＝4＋1.8", "x＝5.8"}},
      {"decimal_a_minus_x",
       Linear({"3.6", "2.35"}, {kTake}, 1, "1.25"),
       "3.6－x＝1.25",
       {"3.6－x＋x＝1.25＋x", "1.25＋x＝3.6", "1.25＋x－1.25＝3.6－1.25", "x＝2.35"}},
      {"decimal_a_times_x",
       Linear({"0.5", "6"}, {kMul}, 1, "3"),
       "0.5x＝3",
       {"0.5x÷0.5＝3÷0.5", "x＝6"}},
      {"decimal_x_divided_by_a",
       Linear({"0.6", "0.4"}, {kDiv}, 0, "1.5"),
       "x÷0.4＝1.5",
       {"x÷0.4×0.4＝1.5×0.4", "x＝0.6"}},
      {"decimal_a_divided_by_x",
       Linear({"4.5", "3"}, {kDiv}, 1, "1.5"),
       "4.5÷x＝1.5",
       {"4.5÷x×x＝1.5×x", "1.5x＝4.5", "1.5x÷1.5＝4.5÷1.5", "x＝3"}},
      {"decimal_ax_plus_b",
       Linear({"1.2", "2", "0.6"}, {kMul, kAdd}, 1, "3"),
       "1.2x＋0.6＝3",
       {"1.2x＋0.6－0.6＝3－0.6", "1.2x＝2.4", "1.2x÷1.2＝2.4÷1.2", "x＝2"}},
      {"decimal_a_bracket_x_minus_b",
       Linear({"2", "3.3", "0.8"}, {kMul, kTake}, 1, "5", {{1, 2}}),
       "2(x－0.8)＝5",
       {"2(x－0.8)÷2＝5÷2", "x－0.8＝2.5", "x－0.8＋0.8＝2.5＋0.8", "x＝3.3"}},
  };
  for (const SolvedCase& row : cases) {
    SCOPED_TRACE(row.name);
    const Exercise& exercise = row.exercise;
    EXPECT_EQ(EquationText(exercise), row.equation);
    EXPECT_EQ(ExpressionText(exercise), row.equation);
    EXPECT_EQ(SolvingLines(exercise), row.lines);
    EXPECT_EQ(StepLineTexts(exercise), row.lines);
    EXPECT_EQ(AnswerText(exercise), row.lines.back());
    const EquationReader::Fraction x =
        EquationReader::Number(row.lines.back().substr(std::string("x＝").size())).value();
    EXPECT_EQ(EquationReader::HoldsAt(row.equation, x), true);
    // Adding the bottom to the top gives x + 1, which must not satisfy the equation, so a reader
    // that accepts any value cannot pass.
    EXPECT_EQ(EquationReader::HoldsAt(row.equation, {x.top + x.bottom, x.bottom}), false);
    for (const std::string& line : row.lines)
      EXPECT_EQ(EquationReader::HoldsAt(line, x), true) << line;
    // Solved under "解：", every later line aligned beneath it.
    EXPECT_TRUE(SetOutAsStepLines(exercise));
    EXPECT_TRUE(WrittenWhole(exercise));
    // The first line is led by "解：" and each later line by full-width spaces of the same width.
    EXPECT_EQ(StepLineLead(exercise, 0), "解：");
    EXPECT_EQ(StepLineLead(exercise, 1), "　　");
  }
}

TEST(Equations, TheUnknownMustBeInTheStepWorkedFirst) {
  // True when the unknown sits in the part computed first, the product in 3x＋5 or the bracket in
  // 3(x＋2). False when it is an addend next to a product, as in 3×4＋x or x＋3×4, both solved by 8.
  EXPECT_TRUE(UnknownWorkedFirst(Linear({3, 5, 5}, {kMul, kAdd}, 1, 20)));
  EXPECT_TRUE(UnknownWorkedFirst(Linear({3, 3, 2}, {kMul, kAdd}, 1, 15, {{1, 2}})));
  EXPECT_FALSE(UnknownWorkedFirst(Linear({3, 4, 8}, {kMul, kAdd}, 2, 20)));
  EXPECT_FALSE(UnknownWorkedFirst(Linear({8, 3, 4}, {kAdd, kMul}, 0, 20)));
}

}  // namespace
}  // namespace tandrel
