#include "generation/WrittenForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tandrel {
namespace {

// An exercise of whole numbers, its result blank.
Exercise Written(std::vector<std::int64_t> numbers, std::vector<Sign> signs, ExerciseValue value,
                 PracticeForm form = PracticeForm::Written) {
  Exercise exercise;
  for (const std::int64_t number : numbers) exercise.numbers.push_back(ExactNumber::Whole(number));
  exercise.signs = std::move(signs);
  exercise.value = value;
  exercise.form = form;
  return exercise;
}

// A grid drawn in characters: a given digit as itself (a decimal point after it), a sign as
// + - x /, a cell to write in as "_", room as ".", nothing as " "; a rule as a line of "-"; a
// long division's bracket as ")" in the dividend's row, a space in the others.
std::vector<std::string> Picture(const WrittenGrid& grid) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    std::string line;
    for (int column = 0; column < grid.columns; ++column) {
      if (grid.longDivision && column == grid.bracketColumn) {
        line += static_cast<int>(r) == grid.bracketRow ? ')' : ' ';
      }
      const WrittenGridCell& cell = grid.rows[r].cells[static_cast<std::size_t>(column)];
      switch (cell.kind) {
        case WrittenCell::Given: {
          const Sign sign = SignOfText(cell.text);
          line += sign == Sign::None ? cell.text : std::string(1, " +-x/"[int(sign)]);
          break;
        }
        case WrittenCell::Write:
          line += '_';
          break;
        case WrittenCell::Room:
          line += '.';
          break;
        case WrittenCell::Empty:
          line += ' ';
          break;
      }
      if (cell.pointAfter) line += '.';
    }
    lines.push_back(line);
    if (grid.rows[r].ruleBelow) lines.push_back(std::string(line.size(), '-'));
  }
  return lines;
}

// The answer digits the cells of the result (or quotient) row hold, left to right.
std::string ResultAnswer(const WrittenGrid& grid) {
  std::string digits;
  for (const WrittenGridRow& row : grid.rows) {
    if (row.kind != WrittenRow::Result && row.kind != WrittenRow::Quotient) continue;
    for (const WrittenGridCell& cell : row.cells) digits += cell.answer;
  }
  return digits;
}

Exercise DecimalSum(Sign sign, ExactNumber a, ExactNumber b, ExactNumber result) {
  Exercise exercise = Written({0, 0}, {sign}, ExerciseValue::Of(result));
  exercise.numbers = {a, b};
  return exercise;
}

ExactNumber Decimal(std::int64_t units, int places) {
  return {NumberKind::Decimal, units, places, 1};
}

struct GridCase {
  const char* name;
  Exercise exercise;
  std::vector<std::vector<std::string>> pictures;  // one per step
  std::vector<std::string> answers;
};

TEST(WrittenForm, GridsAsTheTextbooksSetThemOut) {
  const std::vector<GridCase> cases = {
      {"sum with room for a carry",
       Written({47, 38}, {Sign::Plus}, ExerciseValue::Whole(85)),
       {{" 47", "+38", " ..", "---", "___"}},
       {"85"}},
      {"difference",
       Written({905, 387}, {Sign::Minus}, ExerciseValue::Whole(518)),
       {{" 905", "-387", " ...", "----", " ___"}},
       {"518"}},
      {"product by two digits: a row per partial product",
       Written({23, 45}, {Sign::Times}, ExerciseValue::Whole(1035)),
       {{"  23", " x45", "----", " ___", "___ ", "----", "____"}},
       {"1035"}},
      {"product by one digit",
       Written({306, 7}, {Sign::Times}, ExerciseValue::Whole(2142)),
       {{" 306", "x  7", "----", "____"}},
       {"2142"}},
      {"long division: two rows per quotient digit",
       Written({84, 4}, {Sign::Divide}, ExerciseValue::Whole(21)),
       {{"  __", "4)84", "  ..", "  ..", "  ..", "  .."}},
       {"21"}},
      {"long division by two digits",
       Written({736, 23}, {Sign::Divide}, ExerciseValue::Whole(32)),
       {{"   ___", "23)736", "   ...", "   ...", "   ...", "   ..."}},
       {"32"}},
      {"decimals by their points",
       DecimalSum(Sign::Plus, Decimal(35, 1), Decimal(125, 2), Decimal(475, 2)),
       {{" 3.5 ", "+1.25", " ...", "----", "____"}},
       {"475"}},
      {"a whole number less a decimal, the result's tenths to write",
       DecimalSum(Sign::Minus, ExactNumber::Whole(12), Decimal(36, 1), Decimal(84, 1)),
       {{" 12 ", "- 3.6", " ...", "----", " ___"}},
       {"84"}},
      {"three numbers: a grid per step, the value passed on written in",
       Written({12, 34, 2}, {Sign::Plus, Sign::Times}, ExerciseValue::Whole(80)),
       {{" 34", "x 2", "---", "___"}, {" 12", "+__", " ..", "---", "___"}},
       {"68", "80"}},
  };
  for (const GridCase& sample : cases) {
    SCOPED_TRACE(sample.name);
    const std::vector<WrittenGrid> grids = WrittenGridsOf(sample.exercise);
    ASSERT_EQ(grids.size(), sample.pictures.size());
    for (std::size_t k = 0; k < grids.size(); ++k) {
      EXPECT_EQ(Picture(grids[k]), sample.pictures[k]);
      EXPECT_EQ(ResultAnswer(grids[k]), sample.answers[k]);
    }
  }
}

// On its line alone: a blank other than the result, a decimal product, another practice form,
// no value.
TEST(WrittenForm, SomeExercisesKeepToTheirLine) {
  Exercise fillIn = Written({7, 5}, {Sign::Plus}, ExerciseValue::Whole(12));
  fillIn.blank = 0;
  Exercise decimal = Written({1, 2}, {Sign::Times}, ExerciseValue::Of(Decimal(30, 1)));
  decimal.numbers[0] = Decimal(15, 1);
  const std::vector<Exercise> onTheirLine = {
      fillIn,
      decimal,
      Written({47, 38}, {Sign::Plus}, ExerciseValue::Whole(85), PracticeForm::Vertical),
      Written({47, 38}, {Sign::Minus}, ExerciseValue::OutOfRange()),
  };
  for (const Exercise& exercise : onTheirLine) {
    EXPECT_TRUE(WrittenGridsOf(exercise).empty());
    EXPECT_FALSE(WritesRemainderApart(exercise));
  }
  EXPECT_TRUE(
      WritesRemainderApart(Written({23, 3}, {Sign::Divide}, ExerciseValue::WithRemainder(7, 2))));
}

}  // namespace
}  // namespace tandrel
