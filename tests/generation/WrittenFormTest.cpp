#include "generation/WrittenForm.h"

#include "generation/RandomSource.h"

#include <gtest/gtest.h>

#include <cctype>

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

// The number a row gives by place: its given digits, or the answers of its cells to write in.
std::int64_t RowValue(const WrittenGrid& grid, const WrittenGridRow& row, bool answers) {
  std::int64_t value = 0;
  for (int column = 0; column < grid.columns; ++column) {
    const WrittenGridCell& cell = row.cells[static_cast<std::size_t>(column)];
    const std::string& digit = answers ? cell.answer : cell.text;
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') continue;
    std::int64_t place = 1;
    for (int p = 0; p < grid.PlaceOf(column); ++p) place *= 10;
    value += (digit[0] - '0') * place;
  }
  return value;
}

// Whole numbers of up to five digits by any sign: every row as wide as the grid, the numbers
// read back by place from their rows, the result's (or quotient's) cells hold its digits, a row
// per partial product and two per quotient digit.
TEST(WrittenForm, EveryGridReadsBackByPlace) {
  RandomSource random(20261213);
  const std::vector<Sign> signs{Sign::Plus, Sign::Minus, Sign::Times, Sign::Divide};
  for (int n = 0; n < 2000; ++n) {
    const Sign sign = signs[random.Below(signs.size())];
    const auto digits = [&] { return static_cast<int>(1 + random.Below(5)); };
    const auto number = [&](int length) {
      std::int64_t value = 1 + static_cast<std::int64_t>(random.Below(9));
      for (int k = 1; k < length; ++k) {
        value = 10 * value + static_cast<std::int64_t>(random.Below(10));
      }
      return value;
    };
    std::int64_t a = number(digits());
    const std::int64_t b = number(digits());
    if (sign == Sign::Minus && a < b) a += b;
    const std::int64_t result = sign == Sign::Plus    ? a + b
                                : sign == Sign::Minus ? a - b
                                : sign == Sign::Times ? a * b
                                                      : a / b;
    const ExerciseValue value = sign == Sign::Divide && a % b != 0
                                    ? ExerciseValue::WithRemainder(result, a % b)
                                    : ExerciseValue::Whole(result);
    const std::vector<WrittenGrid> grids = WrittenGridsOf(Written({a, b}, {sign}, value));
    SCOPED_TRACE(std::to_string(a) + SignText(sign) + std::to_string(b));
    ASSERT_EQ(grids.size(), 1u);
    const WrittenGrid& grid = grids[0];
    std::vector<std::int64_t> given;
    int partials = 0, working = 0;
    for (const WrittenGridRow& row : grid.rows) {
      ASSERT_EQ(row.cells.size(), static_cast<std::size_t>(grid.columns));
      if (row.kind == WrittenRow::Number) given.push_back(RowValue(grid, row, false));
      if (row.kind == WrittenRow::Result || row.kind == WrittenRow::Quotient) {
        EXPECT_EQ(RowValue(grid, row, true), result);
      }
      partials += row.kind == WrittenRow::Partial;
      working += row.kind == WrittenRow::Working;
    }
    const int multiplierDigits = static_cast<int>(std::to_string(b).size());
    if (sign == Sign::Divide) {
      EXPECT_TRUE(grid.longDivision);
      EXPECT_EQ(working, 2 * static_cast<int>(std::to_string(result).size()));
      // The dividend by place right of the bracket, the divisor left of it.
      const WrittenGridRow& dividend = grid.rows[static_cast<std::size_t>(grid.bracketRow)];
      std::int64_t shift = 1;
      for (int column = grid.bracketColumn; column < grid.columns; ++column) shift *= 10;
      EXPECT_EQ(RowValue(grid, dividend, false), b * shift + a);
    } else {
      EXPECT_EQ(given, (std::vector<std::int64_t>{a, b}));
      EXPECT_EQ(partials, sign == Sign::Times && multiplierDigits >= 2 ? multiplierDigits : 0);
    }
  }
}

// A product of decimals as the textbook writes it: the factors' last digits under each other,
// each point after its own digit, one partial product per digit of a multiplier from its
// first digit that is not 0, and the product's digits without its point.
TEST(WrittenForm, DecimalProductsStandByTheirLastDigits) {
  Exercise product = Written({1, 1}, {Sign::Times}, ExerciseValue::Of(Decimal(376, 2)));
  product.numbers = {Decimal(235, 2), Decimal(16, 1)};
  const std::vector<WrittenGrid> grids = WrittenGridsOf(product);
  ASSERT_EQ(grids.size(), 1u);
  const WrittenGrid& grid = grids.front();
  const auto text = [&](const WrittenGridRow& row) {
    std::string digits;
    for (const WrittenGridCell& cell : row.cells) {
      if (cell.kind == WrittenCell::Given && std::isdigit(static_cast<unsigned char>(cell.text[0])))
        digits += cell.text + (cell.pointAfter ? "." : "");
    }
    return digits;
  };
  ASSERT_GE(grid.rows.size(), 5u);
  EXPECT_EQ(text(grid.rows[0]), "2.35");
  EXPECT_EQ(text(grid.rows[1]), "1.6");
  EXPECT_EQ(grid.rows[0].cells.back().text, "5");
  EXPECT_EQ(grid.rows[1].cells.back().text, "6");
  int partials = 0;
  std::string result;
  for (const WrittenGridRow& row : grid.rows) {
    if (row.kind == WrittenRow::Partial) ++partials;
    if (row.kind != WrittenRow::Result) continue;
    for (const WrittenGridCell& cell : row.cells) result += cell.answer;
  }
  EXPECT_EQ(partials, 2);
  EXPECT_EQ(result, "3760");  // 235 × 16, the point the child's to place

  Exercise byTenths = Written({1, 1}, {Sign::Times}, ExerciseValue::Of(Decimal(3496, 3)));
  byTenths.numbers = {Decimal(874, 2), Decimal(4, 1)};
  const std::vector<WrittenGrid> tenths = WrittenGridsOf(byTenths);
  ASSERT_EQ(tenths.size(), 1u);
  EXPECT_EQ(text(tenths.front().rows[1]), "0.4");
  EXPECT_TRUE(
      std::none_of(tenths.front().rows.begin(), tenths.front().rows.end(),
                   [](const WrittenGridRow& row) { return row.kind == WrittenRow::Partial; }));
}

// On its line alone: a blank other than the result, a decimal quotient, another practice form,
// no value.
TEST(WrittenForm, SomeExercisesKeepToTheirLine) {
  Exercise fillIn = Written({7, 5}, {Sign::Plus}, ExerciseValue::Whole(12));
  fillIn.blank = 0;
  Exercise decimal = Written({1, 5}, {Sign::Divide}, ExerciseValue::Of(Decimal(3, 1)));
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
