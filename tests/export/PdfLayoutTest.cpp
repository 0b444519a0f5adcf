#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "export/PdfLayout.h"
#include "generation/BracketedSteps.h"
#include "generation/WorkedSteps.h"

namespace tandrel {
namespace {

using namespace test_support;
using pdf::LaidOutPage;
using pdf::PdfLayout;
using pdf::PlacedExercise;
using pdf::TextRole;

// The room an exercise's items may take: its line and its column calculation.
std::vector<QRectF> ExerciseRooms(const PlacedExercise& exercise) {
  std::vector<QRectF> rooms{exercise.cell};
  if (exercise.form) rooms.push_back(*exercise.form);
  return rooms;
}

bool InsideAny(const QRectF& rect, const std::vector<QRectF>& rooms) {
  return std::any_of(rooms.begin(), rooms.end(), [&](const QRectF& r) { return Inside(rect, r); });
}

std::vector<int> ExercisesOn(const PdfLayout& layout, bool answers) {
  std::vector<int> order;
  for (const LaidOutPage& page : layout.pages) {
    if (page.answers != answers) continue;
    for (const PlacedExercise& exercise : page.exercises) order.push_back(exercise.exercise);
  }
  return order;
}

// The page of every exercise, worksheet or answer pages.
std::map<int, int> PageOfExercise(const PdfLayout& layout, bool answers) {
  std::map<int, int> pages;
  for (std::size_t p = 0; p < layout.pages.size(); ++p) {
    if (layout.pages[p].answers != answers) continue;
    for (const PlacedExercise& e : layout.pages[p].exercises) pages[e.exercise] = int(p);
  }
  return pages;
}

// Everything that makes a page printable: nothing crosses the margins, no two boxes meet,
// every item stays in its exercise's room, every exercise is there once in order, rows stay
// whole, blanks are boxes (filled on answer pages) and column calculations end on one units edge.
void ExpectSoundLayout(const GeneratedWorksheet& sheet, const std::vector<pdf::PdfRow>& rows,
                       const PdfLayout& layout) {
  const int count = sheet.settings.problemCount;
  ASSERT_GT(layout.exerciseSize, 0);
  std::vector<int> expected(static_cast<std::size_t>(count));
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(ExercisesOn(layout, false), expected);
  EXPECT_EQ(ExercisesOn(layout, true), sheet.settings.answers ? expected : std::vector<int>{});

  // Rows that fit across stay whole; wider ones flow on line by line.
  const bool rowsFit = std::all_of(rows.begin(), rows.end(), [&](const pdf::PdfRow& row) {
    return row.count <= layout.columns;
  });
  for (const bool answers : {false, true}) {
    const std::map<int, int> pageOf = PageOfExercise(layout, answers);
    if (pageOf.empty() || !rowsFit) continue;
    for (const pdf::PdfRow& row : rows) {
      for (int i = row.first; i < row.first + row.count; ++i) {
        EXPECT_EQ(pageOf.at(i), pageOf.at(row.first)) << "row from " << row.first << " split";
      }
    }
  }

  for (std::size_t p = 0; p < layout.pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const LaidOutPage& page = layout.pages[p];
    EXPECT_EQ(page.answers, static_cast<int>(p) >= layout.worksheetPages);
    std::vector<QRectF> boxes = page.blocks;
    std::vector<QRectF> rooms;
    for (const PlacedExercise& exercise : page.exercises) {
      EXPECT_EQ(exercise.form.has_value(), sheet.settings.vertical && !page.answers);
      for (const QRectF& room : ExerciseRooms(exercise)) {
        boxes.push_back(room);
        rooms.push_back(room);
      }
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      EXPECT_TRUE(Inside(boxes[a], layout.printable)) << Describe(boxes[a]);
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        EXPECT_FALSE(Overlap(boxes[a], boxes[b])) << Describe(boxes[a]) << Describe(boxes[b]);
      }
    }
    for (const pdf::PlacedText& text : page.texts) {
      const bool header = text.role == TextRole::Header;
      EXPECT_TRUE(Inside(text.bounds, layout.printable)) << text.text.toStdString();
      if (header) {
        EXPECT_TRUE(InsideAny(text.bounds, page.blocks)) << text.text.toStdString();
      } else {
        EXPECT_TRUE(InsideAny(text.bounds, rooms)) << text.text.toStdString();
      }
    }
    for (const pdf::PlacedRule& rule : page.rules) {
      const QRectF extent = QRectF(rule.line.p1(), rule.line.p2())
                                .normalized()
                                .adjusted(0, -rule.width / 2, 0, rule.width / 2);
      EXPECT_TRUE(Inside(extent, layout.printable)) << Describe(extent);
    }

    // One box per exercise, in its line or its column calculation; the answer inside it. The
    // worked steps of a mixed exercise add a box for the value passed on, in both steps.
    for (const PlacedExercise& exercise : page.exercises) {
      for (const QRectF& room : ExerciseRooms(exercise)) {
        const auto frames =
            std::count_if(page.frames.begin(), page.frames.end(),
                          [&](const pdf::PlacedFrame& f) { return Inside(f.rect, room); });
        const bool steps = room != exercise.cell && sheet.settings.mixed;
        EXPECT_EQ(frames, steps ? 3 : 1)
            << "exercise " << exercise.exercise << " " << Describe(room);
      }
      if (!page.answers) continue;
      const auto answer = std::find_if(page.texts.begin(), page.texts.end(), [&](const auto& t) {
        return t.role == TextRole::Answer && Inside(t.bounds, exercise.cell);
      });
      ASSERT_NE(answer, page.texts.end()) << "exercise " << exercise.exercise;
      // A remainder is printed after six dots, as textbooks write it.
      EXPECT_EQ(answer->text, QString::fromStdString(ValueText(
                                  Answer(sheet.exercises[std::size_t(exercise.exercise)]), "……")));
      // Across, the answer's advance lies in the box; its baseline runs through it.
      const QRectF ink(answer->bounds.left(), answer->baseline.y() - 0.5, answer->bounds.width(),
                       0.5);
      EXPECT_TRUE(std::any_of(page.frames.begin(), page.frames.end(),
                              [&](const auto& f) { return Inside(ink, f.rect); }));
    }

    // Units digits on one edge; the "...2" of a quotient right of it.
    for (const PlacedExercise& exercise : page.exercises) {
      for (const pdf::PlacedForm& form : exercise.forms) {
        EXPECT_TRUE(exercise.form && Inside(form.rect, *exercise.form));
        for (const pdf::PlacedText& text : page.texts) {
          if (!Inside(text.bounds, form.rect)) continue;
          if (text.role == TextRole::FormNumber) {
            EXPECT_NEAR(text.bounds.right(), form.unitsEdge, kTolerance) << text.text.toStdString();
          }
          if (text.role == TextRole::FormTail) {
            EXPECT_NEAR(text.bounds.left(), form.unitsEdge, kTolerance) << text.text.toStdString();
          }
        }
      }
    }
  }
}

TEST(PdfLayout, NothingCrossesTheMarginsOrAnotherBoxWhateverTheShape) {
  for (const int operands : {2, 3}) {
    for (int perRow = 1; perRow <= 10; ++perRow) {
      for (int digits = 1; digits <= 9; ++digits) {
        for (const bool vertical : {false, true}) {
          SheetOptions options;
          options.operandCount = operands;
          options.perRow = perRow;
          options.vertical = vertical;
          options.mixed = operands == 3;
          options.answers = true;
          options.renumberPerPage = perRow % 2 == 0;
          const GeneratedWorksheet sheet = DigitsWorksheet(options, 43, digits);
          const WrittenPdf pdf(sheet);
          ASSERT_FALSE(pdf.pages.failure);
          SCOPED_TRACE(std::to_string(operands) + " numbers, " + std::to_string(perRow) +
                       " per row, " + std::to_string(digits) + " digits" +
                       (vertical ? ", vertical" : ""));
          ExpectSoundLayout(sheet, pdf.writer.rows(), pdf.pages.layout);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// A comparison's circle stands in its exercise's cell, larger than the digits, and apart from
// the two sides, however many exercises share a row; the answer page puts the relation there.
TEST(PdfLayout, AComparisonsCircleIsLargerThanTheDigitsAndStandsApart) {
  for (const int perRow : {1, 3, 5, 8, 10}) {
    SCOPED_TRACE(std::to_string(perRow) + " per row");
    GeneratedWorksheet sheet = ComparisonSheet(ExportKind::Pdf, true);
    sheet.settings.perRow = perRow;
    const WrittenPdf pdf(sheet);
    ASSERT_FALSE(pdf.pages.failure);
    int circles = 0;
    for (const LaidOutPage& page : pdf.pages.layout.pages) {
      for (const PlacedExercise& exercise : page.exercises) {
        std::vector<const pdf::PlacedText*> inside;
        for (const pdf::PlacedText& text : page.texts) {
          if (Overlap(text.bounds, exercise.cell)) inside.push_back(&text);
        }
        const auto circle = std::find_if(inside.begin(), inside.end(), [](const auto* text) {
          return text->text == QString::fromUtf8(kCompareCircle);
        });
        if (page.answers) {
          EXPECT_EQ(circle, inside.end());
          continue;
        }
        ASSERT_NE(circle, inside.end()) << "exercise " << exercise.exercise;
        ++circles;
        EXPECT_TRUE(Inside((*circle)->bounds, exercise.cell)) << Describe((*circle)->bounds);
        EXPECT_GT((*circle)->size, pdf.pages.layout.exerciseSize * 1.2);
        // A fifth of the text size at least between the circle and either side.
        const double gap = pdf.pages.layout.exerciseSize * 0.2;
        for (const pdf::PlacedText* text : inside) {
          if (text == *circle || text->role == TextRole::Label) continue;
          EXPECT_FALSE(Overlap((*circle)->bounds.adjusted(-gap, 0, gap, 0), text->bounds))
              << text->text.toStdString();
        }
      }
    }
    EXPECT_EQ(circles, static_cast<int>(sheet.exercises.size()));
  }
}

TEST(PdfLayout, AnyCountFromOneToAThousand) {
  for (const int count : {1, 2, 26, 999, 1000}) {
    for (const auto& [operands, perRow, digits] : {std::tuple{2, 4, 2}, std::tuple{3, 10, 9}}) {
      SheetOptions options;
      options.operandCount = operands;
      options.perRow = perRow;
      options.vertical = true;
      options.answers = true;
      const GeneratedWorksheet sheet = DigitsWorksheet(options, count, digits);
      const WrittenPdf pdf(sheet);
      SCOPED_TRACE(std::to_string(count) + " exercises, " + std::to_string(operands) + " numbers");
      ExpectSoundLayout(sheet, pdf.writer.rows(), pdf.pages.layout);
      if (HasFailure()) return;
    }
  }
}

// Sums and differences within 100: the worksheets most often printed.
GeneratedWorksheet SmallSums(int count, int perRow, bool vertical, int operands) {
  std::vector<test_support::Exercise> exercises;
  for (int i = 0; i < count; ++i) {
    const std::string a = std::to_string(10 + i % 90);
    const std::string b = std::to_string(1 + i % 9);
    const int blank = i % (operands + 1);
    if (operands == 3) {
      exercises.push_back(Three(a, kPlus, b, kMinus, "5",
                                std::to_string(10 + i % 90 + 1 + i % 9 - 5),
                                blank == 3 ? 3 : blank));
    } else {
      exercises.push_back(
          Two(a, kPlus, b, std::to_string(10 + i % 90 + 1 + i % 9), blank == 2 ? 3 : blank));
    }
  }
  SheetOptions options;
  options.operandCount = operands;
  options.perRow = perRow;
  options.vertical = vertical;
  return Worksheet(ExportKind::Pdf, options, exercises);
}

TEST(PdfLayout, CommonWorksheetsKeepTheirExercisesPerRowAtAReadableSize) {
  for (const int operands : {2, 3}) {
    for (const bool vertical : {false, true}) {
      for (int perRow = 1; perRow <= (operands == 2 ? 4 : 3); ++perRow) {
        const WrittenPdf pdf(SmallSums(100, perRow, vertical, operands));
        SCOPED_TRACE(std::to_string(operands) + " numbers, " + std::to_string(perRow) + " per row");
        EXPECT_EQ(pdf.pages.layout.columns, perRow);
        EXPECT_GE(pdf.pages.layout.exerciseSize, 10);
      }
    }
  }
}

// A row too wide for the page flows on in as many columns as fit, and every page but the
// last is full: 1000 exercises at 10 per row with vertical forms.
TEST(PdfLayout, ARowTooWideForThePageFlowsOnAndPagesFill) {
  for (const int digits : {3, 9}) {
    SCOPED_TRACE(std::to_string(digits) + " digits");
    SheetOptions options;
    options.operandCount = 2;
    options.perRow = 10;
    options.vertical = true;
    const GeneratedWorksheet sheet = DigitsWorksheet(options, 1000, digits);
    const WrittenPdf pdf(sheet);
    const PdfLayout& layout = pdf.pages.layout;
    ASSERT_LT(layout.columns, 10);
    ASSERT_GE(layout.worksheetPages, 2);
    const std::size_t perPage = layout.pages.front().exercises.size();
    EXPECT_EQ(perPage % static_cast<std::size_t>(layout.columns), 0u);
    for (int p = 0; p + 1 < layout.worksheetPages; ++p) {
      EXPECT_EQ(layout.pages[std::size_t(p)].exercises.size(), perPage) << "page " << p + 1;
    }
    // Full pages: another line would not fit under the last one.
    const LaidOutPage& page = layout.pages.front();
    double lowest = 0, pitch = 0;
    for (const PlacedExercise& e : page.exercises) {
      for (const QRectF& room : ExerciseRooms(e)) lowest = std::max(lowest, room.bottom());
      if (e.cell.top() > page.exercises.front().cell.top() + kTolerance && pitch == 0) {
        pitch = e.cell.top() - page.exercises.front().cell.top();
      }
    }
    ASSERT_GT(pitch, 0);
    double ratingTop = layout.paper.height();
    for (const pdf::PlacedText& text : page.texts) {
      if (text.text.contains(QStringLiteral("你真棒"))) ratingTop = text.bounds.top();
    }
    // The exercises keep 12 points above the rating line.
    EXPECT_GT(lowest + pitch, ratingTop - 12) << "room for another line of " << layout.columns;
    // Exactly as many columns as fit: one more would make the exercises unreadably small.
    std::vector<double> lefts;
    for (const PlacedExercise& e : page.exercises) lefts.push_back(e.cell.left());
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end(),
                            [](double a, double b) { return std::abs(a - b) < kTolerance; }),
                lefts.end());
    EXPECT_EQ(static_cast<int>(lefts.size()), layout.columns);
    EXPECT_GE(layout.exerciseSize, 10);
  }
}

std::vector<std::string> LabelsOf(const LaidOutPage& page) {
  std::vector<std::string> labels;
  for (const pdf::PlacedText& text : page.texts) {
    if (text.role == TextRole::Label) labels.push_back(text.text.toStdString());
  }
  return labels;
}

std::vector<std::string> HeadingsOf(const LaidOutPage& page) {
  std::vector<std::string> headings;
  for (const pdf::PlacedText& text : page.texts) {
    if (text.text.startsWith(QStringLiteral("【第"))) headings.push_back(text.text.toStdString());
  }
  return headings;
}

TEST(PdfLayout, NumbersRunOnOrStartAgainOnEveryPageAndTheAnswersFollowThem) {
  for (const bool renumber : {false, true}) {
    SCOPED_TRACE(renumber ? "numbered per page" : "numbered through");
    GeneratedWorksheet sheet = SmallSums(300, 4, false, 2);
    sheet.settings.renumberPerPage = renumber;
    sheet.settings.answers = true;
    const WrittenPdf pdf(sheet);
    const PdfLayout& layout = pdf.pages.layout;
    ASSERT_GE(layout.worksheetPages, 2);

    std::vector<std::string> worksheetLabels;
    int number = 0;
    for (int p = 0; p < layout.worksheetPages; ++p) {
      const std::vector<std::string> labels = LabelsOf(layout.pages[std::size_t(p)]);
      if (renumber) number = 0;
      for (const std::string& label : labels) EXPECT_EQ(label, std::to_string(++number) + ".");
      worksheetLabels.insert(worksheetLabels.end(), labels.begin(), labels.end());
    }
    EXPECT_EQ(number,
              renumber ? int(LabelsOf(layout.pages[std::size_t(layout.worksheetPages - 1)]).size())
                       : 300);

    std::vector<std::string> answerLabels;
    std::vector<std::string> headings;
    for (std::size_t p = std::size_t(layout.worksheetPages); p < layout.pages.size(); ++p) {
      const std::vector<std::string> labels = LabelsOf(layout.pages[p]);
      answerLabels.insert(answerLabels.end(), labels.begin(), labels.end());
      const std::vector<std::string> pageHeadings = HeadingsOf(layout.pages[p]);
      headings.insert(headings.end(), pageHeadings.begin(), pageHeadings.end());
    }
    EXPECT_EQ(answerLabels, worksheetLabels);
    std::vector<std::string> expectedHeadings;
    for (int p = 1; renumber && p <= layout.worksheetPages; ++p) {
      expectedHeadings.push_back("【第 " + std::to_string(p) + " 页】");
    }
    EXPECT_EQ(headings, expectedHeadings);
  }
}

// The numbers and signs of a column calculation, top to bottom.
std::vector<std::string> FormReading(const LaidOutPage& page, const QRectF& form) {
  std::vector<const pdf::PlacedText*> texts;
  for (const pdf::PlacedText& text : page.texts) {
    if (Inside(text.bounds, form)) texts.push_back(&text);
  }
  std::stable_sort(texts.begin(), texts.end(), [](const auto* a, const auto* b) {
    if (std::abs(a->baseline.y() - b->baseline.y()) > kTolerance)
      return a->baseline.y() < b->baseline.y();
    return a->baseline.x() < b->baseline.x();
  });
  std::vector<std::string> reading;
  for (const auto* text : texts) reading.push_back(text->text.toStdString());
  return reading;
}

std::size_t FramesInside(const LaidOutPage& page, const QRectF& form) {
  return static_cast<std::size_t>(std::count_if(
      page.frames.begin(), page.frames.end(), [&](const auto& f) { return Inside(f.rect, form); }));
}

// A mixed exercise is set out as its two steps, side by side in the order worked; the value
// passed from the first to the second is a box in both, and so is the exercise's own blank.
TEST(PdfLayout, MixedExercisesAreSetOutAsTheirWorkedSteps) {
  struct Case {
    const char* name;
    test_support::Exercise exercise;
    bool mixed;
    std::vector<std::vector<std::string>> readings;  // per form, left to right
    std::vector<std::size_t> boxes;                  // per form
  };
  const Case cases[] = {
      {"a − b × c",
       Three("79", kMinus, "9", kTimes, "8", "7", 3),
       true,
       {{"9", kTimes, "8"}, {"79", kMinus}},
       {1, 2}},
      {"a + b ÷ c, a blank",
       Three("4", kPlus, "15", kDivide, "5", "7", 0),
       true,
       {{"5", "15"}, {kPlus, "7"}},
       {1, 2}},
      {"a × b − c, c blank",
       Three("4", kTimes, "3", kMinus, "5", "7", 2),
       true,
       {{"4", kTimes, "3"}, {kMinus, "7"}},
       {1, 2}},
      {"a − b − c",
       Three("9", kMinus, "3", kMinus, "2", "4", 3),
       true,
       {{"9", kMinus, "3"}, {kMinus, "2"}},
       {1, 2}},
      {"not mixed",
       Three("4", kPlus, "3", kPlus, "5", "12", 3),
       false,
       {{"4", kPlus, "3", kPlus, "5"}},
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetOptions options;
    options.operandCount = 3;
    options.vertical = true;
    options.mixed = c.mixed;
    const GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, {c.exercise});
    const WrittenPdf pdf(sheet);
    const LaidOutPage& page = pdf.pages.layout.pages.front();
    ASSERT_EQ(page.exercises.size(), 1u);
    const std::vector<pdf::PlacedForm>& forms = page.exercises.front().forms;
    ASSERT_EQ(forms.size(), c.readings.size());
    for (std::size_t k = 0; k < forms.size(); ++k) {
      EXPECT_EQ(FormReading(page, forms[k].rect), c.readings[k]) << "form " << k + 1;
      EXPECT_EQ(FramesInside(page, forms[k].rect), c.boxes[k]) << "form " << k + 1;
      if (k > 0) {
        EXPECT_GT(forms[k].rect.left(), forms[k - 1].rect.right());
      }
    }
  }
}

// A line worked in steps is one expression; its step lines stand under it, each at least a line
// high, inside the printable area and clear of every other exercise, whatever the number across;
// "＝" opens each, and on the answer pages the worked step follows it. A blank number keeps the row
// form with its box.
TEST(PdfLayout, StepLinesLeaveRoomToWriteEachStep) {
  std::vector<test_support::Exercise> exercises;
  for (int i = 0; i < 9; ++i) {
    exercises.push_back(Three("(36", kPlus, "12)", kTimes, "2", "_", 3));
    exercises.push_back(Three("480", kDivide, "(12", kTimes, "4)", "_", 3));
    exercises.push_back(Three("5", kPlus, "_", kTimes, "4", "17", 3));
    exercises.push_back(Two("95", kDivide, "4", "_", 3));
    exercises.push_back(Three("(36", kPlus, "_)", kTimes, "2", "96", 3));
  }
  for (int perRow = 1; perRow <= 10; ++perRow) {
    SCOPED_TRACE(std::to_string(perRow) + " per row");
    SheetOptions options;
    options.operandCount = 3;
    options.perRow = perRow;
    options.answers = true;
    options.form = PracticeForm::StepLines;
    const GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, exercises);
    const WrittenPdf pdf(sheet);
    ASSERT_FALSE(pdf.pages.failure);
    const PdfLayout& layout = pdf.pages.layout;
    for (const LaidOutPage& page : layout.pages) {
      std::vector<QRectF> rooms;
      for (const PlacedExercise& placed : page.exercises) {
        const tandrel::Exercise& exercise =
            sheet.exercises[static_cast<std::size_t>(placed.exercise)];
        const std::vector<std::string> steps = StepLineTexts(exercise, "……");
        ASSERT_EQ(placed.stepLines.size(), SetOutAsStepLines(exercise) ? steps.size() : 0u);
        EXPECT_EQ(FramesInside(page, placed.cell), SetOutAsStepLines(exercise) ? 0u : 1u);
        // A bracket closing on a blank stands right against its box.
        for (const pdf::PlacedFrame& frame : page.frames) {
          if (!Inside(frame.rect, placed.cell) || exercise.brackets.empty()) continue;
          const bool closed = std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) {
            return t.text == ")" && std::abs(t.bounds.left() - frame.rect.right()) < kTolerance;
          });
          EXPECT_TRUE(closed) << "exercise " << placed.exercise;
        }
        // The line worked in steps reads as the child copies it: one expression, no gaps.
        if (SetOutAsStepLines(exercise)) {
          QString line;
          for (const pdf::PlacedText& text : page.texts) {
            if (text.role == TextRole::Number && Inside(text.bounds, placed.cell)) {
              line += text.text;
            }
          }
          std::string expected;
          for (int part = kFirstNumber; part < kEquals; ++part) {
            expected += PartText(exercise, part);
          }
          EXPECT_EQ(line.toStdString(), expected);
        }
        rooms.push_back(placed.cell);
        for (std::size_t k = 0; k < placed.stepLines.size(); ++k) {
          const QRectF& line = placed.stepLines[k];
          EXPECT_TRUE(Inside(line, layout.printable)) << Describe(line);
          EXPECT_GE(line.height(), placed.cell.height());
          EXPECT_GE(line.top(),
                    (k == 0 ? placed.cell : placed.stepLines[k - 1]).bottom() - kTolerance);
          QString written;
          for (const pdf::PlacedText& text : page.texts) {
            if (text.role == TextRole::StepLine && Inside(text.bounds, line)) {
              written += text.text;
            }
          }
          const std::string expected = "＝" + (page.answers ? steps[k] : std::string());
          EXPECT_EQ(written.toStdString(), expected);
          rooms.push_back(line);
        }
      }
      ExpectApart(rooms);
    }
    if (HasFailure()) return;
  }
}

// Four numbers with nested brackets: the line and each worked step, answers in bold, stay inside
// their exercise's room and the printable area, whatever the number across.
TEST(PdfLayout, FourNumberStepLinesFitTheirRoom) {
  const auto four = [](std::vector<std::int64_t> numbers, std::vector<Sign> signs,
                       std::vector<Brackets> brackets) {
    tandrel::Exercise exercise;
    for (const std::int64_t number : numbers) {
      exercise.numbers.push_back(ExactNumber::Whole(number));
    }
    exercise.signs = std::move(signs);
    exercise.brackets = std::move(brackets);
    exercise.form = PracticeForm::StepLines;
    exercise.value = EvaluateBracketed(exercise);
    return exercise;
  };
  const std::vector<tandrel::Exercise> kinds{
      four({120, 36, 24, 5}, {Sign::Minus, Sign::Plus, Sign::Divide},
           {{1, 2, BracketShape::Round}, {0, 2, BracketShape::Square}}),
      four({9, 35, 25, 5}, {Sign::Times, Sign::Plus, Sign::Divide},
           {{1, 2, BracketShape::Round}, {1, 3, BracketShape::Square}}),
      four({9, 8, 7, 6}, {Sign::Times, Sign::Plus, Sign::Times}, {}),
      // A long last number and short values: the line is longer than the columns of three.
      four({80000, 30000, 10000, 40000}, {Sign::Minus, Sign::Plus, Sign::Divide},
           {{1, 2, BracketShape::Round}, {0, 2, BracketShape::Square}}),
  };
  for (int perRow = 1; perRow <= 10; ++perRow) {
    SCOPED_TRACE(std::to_string(perRow) + " per row");
    SheetOptions options;
    options.operandCount = 3;
    options.perRow = perRow;
    options.answers = true;
    GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, {});
    for (std::size_t i = 0; i < 12; ++i) sheet.exercises.push_back(kinds[i % kinds.size()]);
    sheet.settings.problemCount = static_cast<int>(sheet.exercises.size());
    sheet.widths = MeasureWidths(sheet.exercises);
    const WrittenPdf pdf(sheet);
    ASSERT_FALSE(pdf.pages.failure);
    const PdfLayout& layout = pdf.pages.layout;
    for (const LaidOutPage& page : layout.pages) {
      std::vector<QRectF> rooms;
      for (const PlacedExercise& placed : page.exercises) {
        const tandrel::Exercise& exercise =
            sheet.exercises[static_cast<std::size_t>(placed.exercise)];
        ASSERT_EQ(placed.stepLines.size(), 3u);
        QString line;
        for (const pdf::PlacedText& text : page.texts) {
          if (text.role == TextRole::Number && Inside(text.bounds, placed.cell)) line += text.text;
        }
        EXPECT_EQ(line.toStdString(), ExpressionText(exercise));
        EXPECT_TRUE(Inside(placed.cell, layout.printable)) << Describe(placed.cell);
        rooms.push_back(placed.cell);
        const std::vector<std::string> steps = StepLineTexts(exercise, "……");
        for (std::size_t k = 0; k < placed.stepLines.size(); ++k) {
          const QRectF& room = placed.stepLines[k];
          EXPECT_TRUE(Inside(room, layout.printable)) << Describe(room);
          QString written;
          for (const pdf::PlacedText& text : page.texts) {
            if (text.role != TextRole::StepLine || !Inside(text.bounds, room)) continue;
            written += text.text;
          }
          EXPECT_EQ(written.toStdString(), "＝" + (page.answers ? steps[k] : std::string()));
          rooms.push_back(room);
        }
      }
      ExpectApart(rooms);
    }
    if (HasFailure()) return;
  }
}

// Equations and a proportion, whatever the number across: the equation whole on its line,
// "解：" opening the first of its lines, each line at least a line high and inside the
// printable area, clear of every other exercise; on the answer pages each line's step in it.
TEST(PdfLayout, EquationsLeaveALineToWriteEachStep) {
  for (int perRow = 1; perRow <= 10; ++perRow) {
    SCOPED_TRACE(std::to_string(perRow) + " per row");
    const GeneratedWorksheet sheet = EquationSheet(ExportKind::Pdf, perRow, true);
    const WrittenPdf pdf(sheet);
    ASSERT_FALSE(pdf.pages.failure);
    const PdfLayout& layout = pdf.pages.layout;
    for (const LaidOutPage& page : layout.pages) {
      std::vector<QRectF> rooms;
      for (const PlacedExercise& placed : page.exercises) {
        const tandrel::Exercise& exercise =
            sheet.exercises[static_cast<std::size_t>(placed.exercise)];
        const std::vector<std::string> steps = StepLineTexts(exercise);
        ASSERT_EQ(placed.stepLines.size(), steps.size());
        EXPECT_EQ(FramesInside(page, placed.cell), 0u);
        QString line;
        for (const pdf::PlacedText& text : page.texts) {
          if (text.role == TextRole::Number && Inside(text.bounds, placed.cell)) line += text.text;
        }
        EXPECT_EQ(line.toStdString(), ExpressionText(exercise));
        EXPECT_TRUE(Inside(placed.cell, layout.printable)) << Describe(placed.cell);
        rooms.push_back(placed.cell);
        for (std::size_t k = 0; k < placed.stepLines.size(); ++k) {
          const QRectF& room = placed.stepLines[k];
          EXPECT_TRUE(Inside(room, layout.printable)) << Describe(room);
          EXPECT_GE(room.height(), placed.cell.height());
          EXPECT_GE(room.top(),
                    (k == 0 ? placed.cell : placed.stepLines[k - 1]).bottom() - kTolerance);
          QString written;
          for (const pdf::PlacedText& text : page.texts) {
            if (text.role == TextRole::StepLine && Inside(text.bounds, room)) {
              written += text.text;
            }
          }
          const std::string lead = k == 0 ? "解：" : "";
          EXPECT_EQ(written.toStdString(), lead + (page.answers ? steps[k] : std::string()));
          rooms.push_back(room);
        }
      }
      ExpectApart(rooms);
    }
    if (HasFailure()) return;
  }
}

// A review sheet sets lines of two numbers among lines of three, worked in the row or in steps:
// with no third number of their own, they close up to their "=".
TEST(PdfLayout, ALineOfTwoNumbersAmongLinesOfThreeClosesUpToItsEquals) {
  std::vector<test_support::Exercise> exercises;
  for (int i = 0; i < 4; ++i) {
    exercises.push_back(Three("93", kPlus, "(38", kMinus, "34)", "_", 3));
    exercises.push_back(Two("27", kDivide, "3", "_", 3));
    exercises.push_back(Two("500", kMinus, "100", "_", 3));
  }
  for (const PracticeForm threes : {PracticeForm::StepLines, PracticeForm::Row}) {
    SCOPED_TRACE(threes == PracticeForm::Row ? "rows" : "step lines");
    SheetOptions options;
    options.operandCount = 3;
    options.perRow = 2;
    options.form = threes;
    GeneratedWorksheet sheet = Worksheet(ExportKind::Pdf, options, exercises);
    for (tandrel::Exercise& exercise : sheet.exercises) {
      if (exercise.NumberCount() == 2) exercise.form = PracticeForm::Row;
    }
    const WrittenPdf pdf(sheet);
    ASSERT_FALSE(pdf.pages.failure);
    int checked = 0;
    for (const LaidOutPage& page : pdf.pages.layout.pages) {
      for (const PlacedExercise& placed : page.exercises) {
        if (sheet.exercises[static_cast<std::size_t>(placed.exercise)].NumberCount() != 2) {
          continue;
        }
        std::vector<QRectF> line;  // number, sign, number, "="
        for (const pdf::PlacedText& text : page.texts) {
          const bool ofLine = text.role == TextRole::Number || text.role == TextRole::Sign;
          if (ofLine && Inside(text.bounds, placed.cell)) line.push_back(text.bounds);
        }
        std::sort(line.begin(), line.end(),
                  [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        ASSERT_EQ(line.size(), 4u);
        const double beforeSign = line[1].left() - line[0].right();
        EXPECT_LE(line[3].left() - line[2].right(), beforeSign + 1.0)
            << "exercise " << placed.exercise;
        ++checked;
      }
    }
    EXPECT_EQ(checked, 8);
  }
}

// A product by a factor of two or more digits leaves a line of room per digit of that factor
// for its partial products, between two rules; other forms have one rule.
TEST(PdfLayout, LongProductsLeaveRoomForTheirPartialProducts) {
  SheetOptions options;
  options.perRow = 3;
  options.vertical = true;
  const GeneratedWorksheet sheet =
      Worksheet(ExportKind::Pdf, options,
                {Two("23", kTimes, "45", "1035", 3), Two("123", kTimes, "456", "56088", 3),
                 Two("23", kTimes, "4", "92", 3)});
  const WrittenPdf pdf(sheet);
  const LaidOutPage& page = pdf.pages.layout.pages.front();
  const double line = pdf.pages.layout.exerciseSize;  // an em
  const std::vector<std::size_t> partials{2, 3, 0};
  ASSERT_EQ(page.exercises.size(), 3u);
  for (std::size_t k = 0; k < page.exercises.size(); ++k) {
    SCOPED_TRACE("exercise " + std::to_string(k + 1));
    std::vector<double> rules;
    for (const pdf::PlacedRule& rule : page.rules) {
      if (Inside(QRectF(rule.line.p1(), rule.line.p2()).normalized(), *page.exercises[k].form)) {
        rules.push_back(rule.line.y1());
      }
    }
    std::sort(rules.begin(), rules.end());
    ASSERT_EQ(rules.size(), partials[k] > 0 ? 2u : 1u);
    if (partials[k] == 0) continue;
    // Room for the partial products: at least a line of text per digit of the factor.
    EXPECT_GE(rules[1] - rules[0], double(partials[k]) * 1.2 * line);
    // The result's box stands under the second rule.
    bool boxUnderSecondRule = false;
    for (const pdf::PlacedFrame& frame : page.frames) {
      if (Inside(frame.rect, *page.exercises[k].form) && frame.rect.top() > rules[1]) {
        boxUnderSecondRule = true;
      }
    }
    EXPECT_TRUE(boxUnderSecondRule);
  }
}

// A division is set out as long division: the divisor left of the bracket's upright, the
// dividend under its top line, the quotient (or its box) above, room for the working below.
TEST(PdfLayout, DivisionStandsUnderItsBracket) {
  SheetOptions options;
  options.perRow = 2;
  options.vertical = true;
  const GeneratedWorksheet sheet =
      Worksheet(ExportKind::Pdf, options,
                {Two("84", kDivide, "4", "21", 3), Two("23", kDivide, "3", "7...2", 1)});
  const WrittenPdf pdf(sheet);
  const LaidOutPage& page = pdf.pages.layout.pages.front();
  const double em = pdf.pages.layout.exerciseSize;
  ASSERT_EQ(page.exercises.size(), 2u);
  for (const PlacedExercise& exercise : page.exercises) {
    SCOPED_TRACE("exercise " + std::to_string(exercise.exercise + 1));
    ASSERT_TRUE(exercise.form);
    const QRectF form = *exercise.form;
    std::optional<QLineF> top, upright;
    for (const pdf::PlacedRule& rule : page.rules) {
      if (!Inside(QRectF(rule.line.p1(), rule.line.p2()).normalized(), form)) continue;
      (rule.line.dx() == 0 ? upright : top) = rule.line;
    }
    ASSERT_TRUE(top && upright);
    EXPECT_NEAR(upright->y1(), top->y1(), kTolerance);  // 厂: the upright hangs from the top
    std::map<TextRole, const pdf::PlacedText*> byRole;
    for (const pdf::PlacedText& text : page.texts) {
      if (Inside(text.bounds, form)) byRole[text.role] = &text;
      EXPECT_FALSE(Inside(text.bounds, form) && text.text == QString::fromUtf8(kDivide));
    }
    const std::vector<pdf::PlacedFrame> boxes = [&] {
      std::vector<pdf::PlacedFrame> inside;
      for (const pdf::PlacedFrame& f : page.frames) {
        if (Inside(f.rect, form)) inside.push_back(f);
      }
      return inside;
    }();
    ASSERT_EQ(boxes.size(), 1u);
    if (exercise.exercise == 0) {
      // 84 ÷ 4 = (  ): divisor, dividend, the quotient's box above the bracket.
      ASSERT_TRUE(byRole.count(TextRole::Divisor) && byRole.count(TextRole::FormNumber));
      EXPECT_EQ(byRole[TextRole::Divisor]->text, QStringLiteral("4"));
      EXPECT_LT(byRole[TextRole::Divisor]->bounds.right(), upright->x1());
      const pdf::PlacedText& dividend = *byRole[TextRole::FormNumber];
      EXPECT_EQ(dividend.text, QStringLiteral("84"));
      EXPECT_GT(dividend.bounds.left(), upright->x1());
      EXPECT_GT(dividend.bounds.top(), top->y1() - kTolerance);
      EXPECT_LT(boxes[0].rect.bottom(), top->y1());
      // Room under the dividend: two lines for each digit of the quotient.
      EXPECT_GE(form.bottom() - dividend.bounds.bottom(), 2 * 2 * 1.2 * em);
    } else {
      // 23 ÷ (  ) = 7……2: the divisor's box left of the bracket, the quotient above.
      EXPECT_LT(boxes[0].rect.right(), upright->x1());
      ASSERT_TRUE(byRole.count(TextRole::FormTail));
      EXPECT_EQ(byRole[TextRole::FormTail]->text, QStringLiteral("……2"));
      EXPECT_LT(byRole[TextRole::FormTail]->bounds.bottom(), top->y1());
    }
  }
}

// The description wraps between its phrases, never inside a word, and loses nothing.
TEST(PdfLayout, DescriptionWrapsBetweenPhrases) {
  SheetOptions options;
  options.operandCount = 3;
  options.mixed = true;
  options.description =
      "三个数混合运算：加法(100以内有进位加法)、减法(100以内有退位减法)、乘法(2位数乘以1位"
      "数)、除法(3位数除以1位数,整除),随机填空";
  const GeneratedWorksheet sheet =
      Worksheet(ExportKind::Pdf, options, {Three("1", kPlus, "2", kPlus, "3", "6", 3)});
  const WrittenPdf pdf(sheet);
  QStringList lines;
  for (const pdf::PlacedText& text : pdf.pages.layout.pages.front().texts) {
    if (text.role == TextRole::Header && text.size == 11) lines << text.text;
  }
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.join(QString()),
            QStringLiteral("【说明：") + QString::fromStdString(options.description) + "】");
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(QStringLiteral("：、，,；").contains(lines[i].back())) << lines[i].toStdString();
  }
}

TEST(ChineseFamily, PrefersNotoSansThenNotoSerifThenAnyChineseFamily) {
  struct Case {
    QStringList installed;
    QStringList chinese;
    std::optional<QString> chosen;
  };
  const Case cases[] = {
      {{"DejaVu Sans", "Noto Serif CJK SC", "Noto Sans CJK SC"},
       {"Noto Serif CJK SC", "Noto Sans CJK SC"},
       "Noto Sans CJK SC"},
      {{"Noto Serif CJK SC", "Noto Sans CJK JP"},
       {"Noto Sans CJK JP", "Noto Serif CJK SC"},
       "Noto Serif CJK SC"},
      {{"SimSun", "Arial"}, {"SimSun"}, "SimSun"},
      {{"DejaVu Sans"}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdf::ChooseChineseFamily(c.installed, c.chinese), c.chosen)
        << c.installed.join(", ").toStdString();
  }
}

}  // namespace
}  // namespace tandrel
