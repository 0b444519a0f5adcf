#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PdfTestSupport.h"
#include "export/PdfLayout.h"

namespace tandrel {
namespace {

using namespace test_support;
using pdf::LaidOutPage;
using pdf::PlacedCell;

constexpr double kPointsPerMillimetre = 72 / 25.4;

struct WrittenCase {
  const char* name;
  std::vector<test_support::Exercise> exercises;
  // Rows of each kind an exercise's grid has, in the order of `exercises`.
  std::vector<int> partialRows;
  std::vector<int> workingRows;
  int fullSizeUpTo = 2;  // per row, cells keep their full size up to this
};

std::vector<WrittenCase> Cases() {
  return {
      {"addition",
       {Two("47", kPlus, "38", "_", 3), Two("9", kPlus, "6", "_", 3),
        Two("4785", kPlus, "356", "_", 3), Two("905", kMinus, "387", "_", 3)},
       {0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"multiplication",
       {Two("23", kTimes, "45", "_", 3), Two("123", kTimes, "456", "_", 3),
        Two("306", kTimes, "7", "_", 3), Two("48", kTimes, "25", "_", 3)},
       {2, 3, 0, 2},
       {0, 0, 0, 0}},
      {"long numbers",
       {Two("98765", kTimes, "4321", "_", 3), Two("987654", kDivide, "98", "_", 3),
        Two("99999", kPlus, "99999", "_", 3), Two("100000", kMinus, "1", "_", 3)},
       {4, 0, 0, 0},
       // the quotient 10078 has five digits
       {0, 10, 0, 0},
       1},
      {"division",
       {Two("84", kDivide, "4", "_", 3), Two("23", kDivide, "3", "_", 3),
        Two("9876", kDivide, "7", "_", 3), Two("736", kDivide, "23", "_", 3)},
       {0, 0, 0, 0},
       // two rows for each digit of the quotients 21, 7, 1410 and 32
       {4, 2, 8, 4}},
  };
}

int RowsOfKind(const std::vector<PlacedCell>& cells, int exercise, WrittenRow kind) {
  std::set<int> rows;
  for (const PlacedCell& cell : cells) {
    if (cell.exercise == exercise && cell.rowKind == kind) rows.insert(cell.row);
  }
  return static_cast<int>(rows.size());
}

// Every cell on the page and in its exercise's room; the cells of one place under each other;
// a row per partial product, two per quotient digit, whatever the number per row.
TEST(PdfWritten, EveryCellOnThePageInItsPlaceColumnWhateverThePerRow) {
  for (const WrittenCase& sample : Cases()) {
    for (int perRow = 1; perRow <= 10; ++perRow) {
      SCOPED_TRACE(std::string(sample.name) + ", " + std::to_string(perRow) + " per row");
      SheetOptions options;
      options.perRow = perRow;
      options.form = PracticeForm::Written;
      options.answers = true;
      std::vector<test_support::Exercise> exercises;
      for (int copy = 0; copy < 3; ++copy) {
        exercises.insert(exercises.end(), sample.exercises.begin(), sample.exercises.end());
      }
      const GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, exercises);
      const WrittenPdf pdf(sheet);
      ASSERT_FALSE(pdf.pages.failure);
      const pdf::PdfLayout& layout = pdf.pages.layout;
      std::set<int> seen;
      for (const LaidOutPage& page : layout.pages) {
        if (page.answers) {
          EXPECT_TRUE(page.cells.empty());
          continue;
        }
        std::map<std::tuple<int, int, int>, std::pair<double, double>> placeEdges;
        for (const PlacedCell& cell : page.cells) {
          seen.insert(cell.exercise);
          EXPECT_TRUE(Inside(cell.rect, layout.printable)) << "exercise " << cell.exercise;
          const auto room =
              std::find_if(page.exercises.begin(), page.exercises.end(),
                           [&](const auto& e) { return e.exercise == cell.exercise; });
          ASSERT_NE(room, page.exercises.end());
          ASSERT_TRUE(room->form);
          EXPECT_TRUE(Inside(cell.rect, *room->form)) << "exercise " << cell.exercise;
          const auto key = std::make_tuple(cell.exercise, cell.step, cell.place);
          const auto [at, fresh] =
              placeEdges.emplace(key, std::make_pair(cell.rect.left(), cell.rect.right()));
          if (fresh) continue;
          EXPECT_NEAR(at->second.first, cell.rect.left(), kTolerance) << "place " << cell.place;
          EXPECT_NEAR(at->second.second, cell.rect.right(), kTolerance) << "place " << cell.place;
        }
        // No exercise's room reaches into another's.
        std::vector<std::pair<int, QRectF>> rooms;
        for (const pdf::PlacedExercise& exercise : page.exercises) {
          rooms.emplace_back(exercise.exercise, exercise.cell);
          if (exercise.form) rooms.emplace_back(exercise.exercise, *exercise.form);
        }
        for (const auto& [a, roomA] : rooms) {
          for (const auto& [b, roomB] : rooms) {
            EXPECT_FALSE(a != b && Overlap(roomA, roomB)) << "exercises " << a << " and " << b;
          }
        }
        for (const pdf::PlacedRule& rule : page.rules) {
          EXPECT_TRUE(
              Inside(QRectF(rule.line.p1(), rule.line.p2()).normalized(), layout.printable));
        }
        for (const pdf::PlacedText& text : page.texts) {
          EXPECT_TRUE(Inside(text.bounds, layout.printable)) << text.text.toStdString();
        }
      }
      EXPECT_EQ(seen.size(), exercises.size());
      std::vector<PlacedCell> cells;
      for (const LaidOutPage& page : layout.pages) {
        cells.insert(cells.end(), page.cells.begin(), page.cells.end());
      }
      for (std::size_t k = 0; k < sample.exercises.size(); ++k) {
        const int index = static_cast<int>(k);
        EXPECT_EQ(RowsOfKind(cells, index, WrittenRow::Partial), sample.partialRows[k]) << k;
        EXPECT_EQ(RowsOfKind(cells, index, WrittenRow::Working), sample.workingRows[k]) << k;
      }
      // A child's digit needs about 7 mm; a narrow column may shrink the cells, not below 4.
      const double side = cells.front().rect.width() / kPointsPerMillimetre;
      EXPECT_GE(side, perRow <= sample.fullSizeUpTo ? 6.9 : 4.0);
      EXPECT_LE(side, 7.5);
      if (HasFailure()) return;
    }
  }
}

// 23 × 45: the digits of a number given in one row, a cell to write for each digit of each
// partial product shifted one place further left, and for the product; the sign before the
// multiplier, left of its tens.
TEST(PdfWritten, ALongProductGivesItsDigitsCellByCell) {
  SheetOptions options;
  options.perRow = 2;
  options.form = PracticeForm::Written;
  const GeneratedWorksheet sheet =
      Worksheet(ExportKind::Pdf, options, {Two("23", kTimes, "45", "_", 3)});
  const WrittenPdf pdf(sheet);
  const LaidOutPage& page = pdf.pages.layout.pages.front();
  std::map<int, std::vector<std::pair<int, std::string>>> given;  // by row: place and text
  std::map<int, std::set<int>> toWrite;
  for (const PlacedCell& cell : page.cells) {
    if (cell.kind == WrittenCell::Write) toWrite[cell.row].insert(cell.place);
    if (cell.kind != WrittenCell::Given) continue;
    const auto text = std::find_if(page.texts.begin(), page.texts.end(), [&](const auto& t) {
      return t.role != pdf::TextRole::Label && cell.rect.contains(t.bounds.center());
    });
    ASSERT_NE(text, page.texts.end());
    given[cell.row].emplace_back(cell.place, text->text.toStdString());
  }
  using Given = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(given[0], (Given{{1, "2"}, {0, "3"}}));
  EXPECT_EQ(given[1], (Given{{2, kTimes}, {1, "4"}, {0, "5"}}));
  EXPECT_EQ(toWrite[2], (std::set<int>{0, 1, 2}));     // 23 × 5
  EXPECT_EQ(toWrite[3], (std::set<int>{1, 2, 3}));     // 23 × 4 tens
  EXPECT_EQ(toWrite[4], (std::set<int>{0, 1, 2, 3}));  // the product
}

// 84 ÷ 4: the divisor left of the bracket's upright, the dividend under its top, a quotient
// cell over each digit of the dividend.
TEST(PdfWritten, ALongDivisionStandsUnderItsBracket) {
  SheetOptions options;
  options.perRow = 2;
  options.form = PracticeForm::Written;
  const GeneratedWorksheet sheet =
      Worksheet(ExportKind::Pdf, options, {Two("84", kDivide, "4", "_", 3)});
  const WrittenPdf pdf(sheet);
  const LaidOutPage& page = pdf.pages.layout.pages.front();
  std::map<int, QRectF> dividend, quotient;
  std::optional<QRectF> divisor;
  for (const PlacedCell& cell : page.cells) {
    if (cell.rowKind == WrittenRow::Quotient) quotient[cell.place] = cell.rect;
    if (cell.rowKind != WrittenRow::Dividend) continue;
    if (cell.place == 2) {
      divisor = cell.rect;
    } else {
      dividend[cell.place] = cell.rect;
    }
  }
  ASSERT_TRUE(divisor);
  ASSERT_EQ(dividend.size(), 2u);
  ASSERT_EQ(quotient.size(), 2u);
  std::optional<QLineF> upright, top;
  for (const pdf::PlacedRule& rule : page.rules) {
    if (rule.line.dx() == 0) upright = rule.line;
    if (rule.line.dy() == 0 && std::abs(rule.line.y1() - dividend[0].top()) < kTolerance) {
      top = rule.line;
    }
  }
  ASSERT_TRUE(upright && top);
  EXPECT_GT(upright->x1(), divisor->right() - kTolerance);
  EXPECT_LT(upright->x1(), dividend[1].left() + kTolerance);
  EXPECT_NEAR(std::min(top->x1(), top->x2()), upright->x1(), kTolerance);
  EXPECT_GE(std::max(top->x1(), top->x2()), dividend[0].right() - kTolerance);
  for (const int place : {0, 1}) {
    EXPECT_NEAR(quotient[place].left(), dividend[place].left(), kTolerance);
    EXPECT_NEAR(quotient[place].bottom(), dividend[place].top(), kTolerance);
  }
}

// 3.5 + 1.25: the numbers by their points, each point on the line between units and tenths.
TEST(PdfWritten, DecimalsStandByTheirPoints) {
  SheetOptions options;
  options.perRow = 2;
  options.form = PracticeForm::Written;
  GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, {Two("1", kPlus, "2", "_", 3)});
  tandrel::Exercise& sum = sheet.exercises[0];
  sum.numbers = {{NumberKind::Decimal, 35, 1, 1}, {NumberKind::Decimal, 125, 2, 1}};
  sum.value = ExerciseValue::Of({NumberKind::Decimal, 475, 2, 1});
  const WrittenPdf pdf(sheet);
  const LaidOutPage& page = pdf.pages.layout.pages.front();
  std::map<int, std::map<int, QRectF>> numberRows;  // by row, by place
  for (const PlacedCell& cell : page.cells) {
    if (cell.rowKind == WrittenRow::Number) numberRows[cell.row][cell.place] = cell.rect;
  }
  ASSERT_EQ(numberRows.size(), 2u);
  EXPECT_EQ(numberRows[1].count(-2), 1u);  // the hundredths of 1.25
  for (auto& [row, places] : numberRows) {
    const QRectF units = places[0];
    const auto point = std::find_if(page.texts.begin(), page.texts.end(), [&](const auto& t) {
      return t.text == QStringLiteral(".") &&
             units.contains(QPointF(units.center().x(), t.baseline.y()));
    });
    ASSERT_NE(point, page.texts.end()) << "row " << row;
    EXPECT_NEAR(point->bounds.center().x(), units.right(), kTolerance);
    EXPECT_NEAR(places[-1].left(), units.right(), kTolerance);
  }
}

// A division with a remainder asks for both on its line: two boxes with "……" between; the
// answer page prints the answer as every key does.
TEST(PdfWritten, ARemainderHasItsOwnBoxOnTheLine) {
  SheetOptions options;
  options.perRow = 3;
  options.form = PracticeForm::Written;
  options.answers = true;
  const GeneratedWorksheet sheet =
      Worksheet(ExportKind::Pdf, options,
                {Two("23", kDivide, "3", "_", 3), Two("84", kDivide, "4", "_", 3),
                 Two("_", kPlus, "5", "12", 0)});
  const WrittenPdf pdf(sheet);
  const pdf::PdfLayout& layout = pdf.pages.layout;
  const LaidOutPage& page = layout.pages.front();
  const std::vector<std::size_t> lineBoxes{2, 1, 1};
  for (const pdf::PlacedExercise& exercise : page.exercises) {
    const auto boxes = std::count_if(page.frames.begin(), page.frames.end(),
                                     [&](const auto& f) { return Inside(f.rect, exercise.cell); });
    EXPECT_EQ(static_cast<std::size_t>(boxes), lineBoxes[std::size_t(exercise.exercise)]);
    // A fill-in exercise keeps to its line.
    EXPECT_EQ(exercise.form.has_value(), exercise.exercise != 2);
  }
  // The exact quotient's box is as wide as its answer needs, not as the pair of boxes.
  std::map<int, std::pair<double, double>> spans;  // exercise: left, right of its boxes
  for (const pdf::PlacedExercise& exercise : page.exercises) {
    for (const pdf::PlacedFrame& frame : page.frames) {
      if (!Inside(frame.rect, exercise.cell)) continue;
      auto [at, fresh] =
          spans.emplace(exercise.exercise, std::make_pair(frame.rect.left(), frame.rect.right()));
      at->second.first = std::min(at->second.first, frame.rect.left());
      at->second.second = std::max(at->second.second, frame.rect.right());
    }
  }
  ASSERT_TRUE(spans.count(0) && spans.count(1));
  const double pair = spans[0].second - spans[0].first;
  EXPECT_LT(spans[1].second - spans[1].first, pair * 0.75);
  const LaidOutPage& answers = layout.pages.back();
  ASSERT_TRUE(answers.answers);
  EXPECT_EQ(answers.frames.size(), 3u);
  EXPECT_TRUE(std::any_of(answers.texts.begin(), answers.texts.end(),
                          [](const auto& t) { return t.text == QStringLiteral("7……2"); }));
  // Every answer stands within its box's sides.
  for (const pdf::PlacedText& text : answers.texts) {
    if (text.role != pdf::TextRole::Answer) continue;
    EXPECT_TRUE(std::any_of(answers.frames.begin(), answers.frames.end(), [&](const auto& f) {
      return Overlap(text.bounds, f.rect) && text.bounds.left() >= f.rect.left() &&
             text.bounds.right() <= f.rect.right();
    })) << text.text.toStdString();
  }
}

// A review sheet mixes written calculations with exercises worked in the row: a line of the
// latter takes no room for a grid, and still no room reaches into another or off the page.
TEST(PdfWritten, ALineWithoutAWrittenCalculationClosesUp) {
  std::vector<test_support::Exercise> exercises;
  for (int copy = 0; copy < 4; ++copy) {
    for (int i = 0; i < 3; ++i) exercises.push_back(Two("458", kPlus, "367", "_", 3));
    for (int i = 0; i < 3; ++i) exercises.push_back(Two("40", kDivide, "8", "_", 3));
  }
  SheetOptions options;
  options.perRow = 3;
  options.form = PracticeForm::Written;
  GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, exercises);
  for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
    if (i % 6 >= 3) sheet.exercises[i].form = PracticeForm::Row;
  }
  const WrittenPdf pdf(sheet);
  ASSERT_FALSE(pdf.pages.failure);
  const pdf::PdfLayout& layout = pdf.pages.layout;
  std::map<int, double> tops;
  for (const LaidOutPage& page : layout.pages) {
    std::vector<QRectF> rooms;
    for (const pdf::PlacedExercise& exercise : page.exercises) {
      tops.emplace(exercise.exercise, exercise.cell.top());
      rooms.push_back(exercise.cell);
      if (exercise.form) rooms.push_back(*exercise.form);
    }
    for (std::size_t a = 0; a < rooms.size(); ++a) {
      EXPECT_TRUE(Inside(rooms[a], layout.printable));
      for (std::size_t b = a + 1; b < rooms.size(); ++b) EXPECT_FALSE(Overlap(rooms[a], rooms[b]));
    }
  }
  ASSERT_TRUE(tops.count(0) && tops.count(3) && tops.count(6));
  // Written line 0-2, then the line 3-5 in the row, then written again from 6.
  const double writtenPitch = tops[3] - tops[0];
  const double rowPitch = tops[6] - tops[3];
  EXPECT_GT(rowPitch, 0);
  EXPECT_LT(rowPitch, writtenPitch / 2);
}

}  // namespace
}  // namespace tandrel
