#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "export/PdfLayout.h"
#include "generation/WorkedSteps.h"
#include "kinds/KindWorksheet.h"
#include "stores/CatalogueFiles.h"

namespace tandrel {
namespace {

using namespace test_support;
using pdf::LaidOutPage;
using pdf::PlacedExercise;
using pdf::PlacedText;

GeneratedWorksheet PresetSheet(const char* id, int perRow) {
  static const kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  EXPECT_EQ(load.error, "");
  const kinds::Preset* preset = load.catalogue.Find(id);
  EXPECT_NE(preset, nullptr) << id;
  WorksheetSettings layout;
  layout.problemCount = 24;
  layout.perRow = perRow;
  layout.answers = true;
  layout.exportKind = ExportKind::Pdf;
  return kinds::KindWorksheet(preset->Space(), preset->Title(), layout, 21);
}

const PlacedExercise* ExerciseHolding(const LaidOutPage& page, const QRectF& bounds) {
  for (const PlacedExercise& exercise : page.exercises) {
    std::vector<QRectF> rooms{exercise.cell};
    rooms.insert(rooms.end(), exercise.stepLines.begin(), exercise.stepLines.end());
    for (const QRectF& room : rooms) {
      if (Inside(bounds, room)) return &exercise;
    }
  }
  return nullptr;
}

// Every fraction of a sheet of 分数 units prints stacked: a short bar with its numerator's text
// wholly above it and its denominator's wholly below, both centred on it, all within the room of
// the exercise it belongs to; as many bars as the exercises and answers have fractions.
TEST(PdfExact, FractionsStandStackedOverTheirBarsInTheirExercisesRoom) {
  EnsureGuiApplication();
  for (const char* id :
       {"rj-5b-fraction-different", "rj-6a-fraction-four-operations", "rj-5b-improper-to-mixed"}) {
    for (const int perRow : {2, 4, 6}) {
      SCOPED_TRACE(std::string(id) + ", " + std::to_string(perRow) + " per row");
      const GeneratedWorksheet sheet = PresetSheet(id, perRow);
      const WrittenPdf pdf(sheet);
      ASSERT_FALSE(pdf.pages.failure);
      int bars = 0;
      for (const LaidOutPage& page : pdf.pages.layout.pages) {
        for (const pdf::PlacedRule& rule : page.rules) {
          const QLineF& line = rule.line;
          if (std::abs(line.y1() - line.y2()) > kTolerance || line.length() > 40) continue;
          const auto centred = [&](const PlacedText& text) {
            return std::abs(text.bounds.center().x() - line.center().x()) < 0.5 &&
                   text.bounds.width() < line.length() + kTolerance;
          };
          const auto above =
              std::find_if(page.texts.begin(), page.texts.end(), [&](const PlacedText& t) {
                return centred(t) && t.baseline.y() < line.y1() && t.baseline.y() > line.y1() - 12;
              });
          const auto below =
              std::find_if(page.texts.begin(), page.texts.end(), [&](const PlacedText& t) {
                return centred(t) && t.baseline.y() > line.y1() && t.baseline.y() < line.y1() + 16;
              });
          if (above == page.texts.end() && below == page.texts.end()) continue;  // a form's rule
          ++bars;
          ASSERT_NE(above, page.texts.end()) << "bar without numerator at y " << line.y1();
          ASSERT_NE(below, page.texts.end()) << "bar without denominator at y " << line.y1();
          EXPECT_LT(above->baseline.y(), line.y1());
          EXPECT_GT(below->baseline.y() - below->size * 0.75, line.y1() - kTolerance)
              << below->text.toStdString();
          EXPECT_NE(ExerciseHolding(page, above->bounds), nullptr) << above->text.toStdString();
          EXPECT_NE(ExerciseHolding(page, below->bounds), nullptr) << below->text.toStdString();
          EXPECT_FALSE(above->text.contains(u'/'));
        }
        for (const PlacedText& text : page.texts) {
          if (ExerciseHolding(page, text.bounds) == nullptr) continue;  // the page's own lines
          EXPECT_FALSE(text.text.contains(u'/')) << "printed flat: " << text.text.toStdString();
        }
      }
      int fractions = 0;
      for (const tandrel::Exercise& exercise : sheet.exercises) {
        for (int part = 0; part < kRowPartCount; ++part) {
          const std::string text = PartText(exercise, part);
          fractions += static_cast<int>(std::count(text.begin(), text.end(), '/'));
        }
        for (const std::string& step : StepLineTexts(exercise)) {
          fractions += static_cast<int>(std::count(step.begin(), step.end(), '/'));
        }
      }
      // Each exercise's line twice (sheet and answer page), its answer and steps once.
      EXPECT_GE(bars, fractions);
    }
  }
}

// A written decimal sum or difference sets its numbers' points under each other: every point of
// an exercise's grid at one x, and the units cells of its numbers in one column; the result's
// row prints its point there too, after the units cell the child writes in.
TEST(PdfExact, DecimalPointsOfAWrittenCalculationStandUnderEachOther) {
  EnsureGuiApplication();
  for (const char* id : {"rj-4b-decimal-add-sub", "rj-4b-decimal-whole", "rj-3b-decimal-written"}) {
    SCOPED_TRACE(id);
    const GeneratedWorksheet sheet = PresetSheet(id, 4);
    const WrittenPdf pdf(sheet);
    ASSERT_FALSE(pdf.pages.failure);
    int aligned = 0;
    for (const LaidOutPage& page : pdf.pages.layout.pages) {
      if (page.answers) continue;
      for (const PlacedExercise& exercise : page.exercises) {
        ASSERT_TRUE(exercise.form.has_value());
        std::vector<double> points;
        for (const PlacedText& text : page.texts) {
          // A glyph's line may reach a little above the grid's first row.
          if (text.text == QStringLiteral(".") && Overlap(text.bounds, *exercise.form)) {
            points.push_back(text.bounds.center().x());
          }
        }
        std::vector<double> units;
        std::vector<QRectF> resultUnits;
        for (const pdf::PlacedCell& cell : page.cells) {
          if (cell.exercise != exercise.exercise || cell.place != 0) continue;
          if (cell.rowKind == WrittenRow::Number) units.push_back(cell.rect.right());
          if (cell.rowKind == WrittenRow::Result) resultUnits.push_back(cell.rect);
        }
        ASSERT_FALSE(points.empty());
        ASSERT_EQ(units.size(), 2u);
        ASSERT_EQ(resultUnits.size(), 1u);
        const QRectF& result = resultUnits.front();
        EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [&](const PlacedText& text) {
          return text.text == QStringLiteral(".") && result.top() < text.baseline.y() &&
                 text.baseline.y() < result.bottom() &&
                 std::abs(text.bounds.center().x() - result.right()) < kTolerance;
        })) << "no point in the result's row";
        for (const double x : points) EXPECT_NEAR(x, points.front(), kTolerance);
        EXPECT_NEAR(units[0], units[1], kTolerance);
        EXPECT_NEAR(points.front(), units[0], 1.0);
        ++aligned;
      }
    }
    EXPECT_EQ(aligned, sheet.settings.problemCount);
  }
}

// A written decimal product leaves its point to the child, who counts the factors' places: no
// point printed in the product's row, and its cells stand apart, room for one between any two.
TEST(PdfExact, AWrittenDecimalProductLeavesRoomForItsPoint) {
  EnsureGuiApplication();
  const GeneratedWorksheet sheet = PresetSheet("rj-5a-decimal-times", 4);
  const WrittenPdf pdf(sheet);
  ASSERT_FALSE(pdf.pages.failure);
  int products = 0;
  for (const LaidOutPage& page : pdf.pages.layout.pages) {
    if (page.answers) continue;
    for (const PlacedExercise& exercise : page.exercises) {
      std::vector<QRectF> cells;
      for (const pdf::PlacedCell& cell : page.cells) {
        if (cell.exercise == exercise.exercise && cell.rowKind == WrittenRow::Result) {
          cells.push_back(cell.rect);
        }
      }
      if (cells.empty()) continue;
      ++products;
      std::sort(cells.begin(), cells.end(),
                [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
      for (std::size_t k = 1; k < cells.size(); ++k) {
        EXPECT_GT(cells[k].left() - cells[k - 1].right(), 1.0);
        EXPECT_NEAR(cells[k].center().y(), cells[0].center().y(), kTolerance);
      }
      for (const PlacedText& text : page.texts) {
        const bool inRow = cells.front().top() < text.baseline.y() &&
                           text.baseline.y() < cells.front().bottom() &&
                           Overlap(text.bounds, *exercise.form);
        EXPECT_FALSE(text.text == QStringLiteral(".") && inRow) << "the product's point printed";
      }
    }
  }
  EXPECT_GT(products, 0);
}

}  // namespace
}  // namespace tandrel
