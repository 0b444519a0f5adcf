/*
 * Writes single worksheets as PDF and reads them back. A generated sheet goes through WrittenPdf
 * (row loop and layout) and SavedPdf (save into a temporary folder). It is then read back with
 * PdfPages for whole-page text or Words for positioned words. Text found inside each laid-out cell
 * or column form is compared with what the exercise should read, and every word must fall in
 * exactly one laid-out rectangle. Further tests cover font embedding, refusals to write, the
 * export run and the answer key that generation keeps.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "export/ExportRun.h"
#include "generation/WorkedSteps.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

using namespace test_support;

// Writes the PDF of `pdf` into a temporary folder and keeps its path.
class SavedPdf {
 public:
  // m_folder is declared before m_path, so it is built first and filePath can use it. The file
  // disappears with the folder when SavedPdf is destroyed.
  explicit SavedPdf(WrittenPdf& pdf) : m_path(m_folder.filePath("sheet.PDF")) {
    const std::optional<std::string> failure = pdf.writer.Save(m_path);
    // gtest evaluates the streamed message only when the expectation fails, that is, when a
    // failure message exists.
    EXPECT_FALSE(failure) << *failure;
  }
  const QString& path() const { return m_path; }

 private:
  QTemporaryDir m_folder;
  QString m_path;
};

// What a reader sees of an exercise line: the number, the exercise with the blank left out,
// or on an answer page filled in.
QString LineReading(const GeneratedWorksheet& sheet, int index, const QString& label,
                    bool answerPage) {
  const tandrel::Exercise& exercise = sheet.exercises[std::size_t(index)];
  QString reading = label;
  // The loop walks parts 0 to kResult. The blank part is left out on a worksheet page and filled
  // in on an answer page.
  for (int part = 0; part <= kResult; ++part) {
    if (!IsBlankPart(exercise, part) || answerPage) {
      reading += QString::fromStdString(PartText(exercise, part));
    }
  }
  // A remainder is printed after six dots, as textbooks write it.
  return reading.replace(QStringLiteral("..."), QStringLiteral("……"));
}

// The words of one page inside `room`, in reading order.
QString Reading(const std::vector<Word>& words, int page, const QRectF& room) {
  std::vector<const Word*> inside;
  for (const Word& word : words) {
    if (word.page == page && room.contains(word.box.center())) inside.push_back(&word);
  }
  // Word centres more than 3 points apart vertically count as different lines, read top to bottom.
  // Otherwise words are read left to right, and stable_sort keeps ties in file order.
  std::stable_sort(inside.begin(), inside.end(), [](const Word* a, const Word* b) {
    if (std::abs(a->box.center().y() - b->box.center().y()) > 3) {
      return a->box.center().y() < b->box.center().y();
    }
    return a->box.left() < b->box.left();
  });
  QString reading;
  for (const Word* word : inside) reading += word->text;
  return reading;
}

struct Shape {
  const char* name;
  int count;
  int operands;
  int perRow;
  bool vertical;
  bool answers;
  bool renumber;
};

// The shapes range from a single exercise to a thousand, with 1 to 10 per row, vertical or not,
// and with or without answers and per-page numbering.
const Shape kShapes[] = {
    {"one exercise", 1, 2, 1, false, false, false},
    {"one exercise with its answer", 1, 3, 4, true, true, false},
    {"three per row, vertical, renumbered", 57, 2, 3, true, true, true},
    {"ten per row, three numbers", 250, 3, 10, false, true, false},
    {"a thousand, vertical", 1000, 2, 4, true, true, true},
};

GeneratedWorksheet ShapeWorksheet(const Shape& shape) {
  SheetOptions options;
  options.operandCount = shape.operands;
  options.perRow = shape.perRow;
  options.vertical = shape.vertical;
  options.answers = shape.answers;
  options.renumberPerPage = shape.renumber;
  // Three-number sheets are marked mixed, so their column calculations show worked steps.
  options.mixed = shape.operands == 3;
  options.description =
      "三个数混合运算：加法(100以内有进位加法)、减法(100以内有退位减法)、乘法(2位数乘以1位"
      "数)、除法(3位数除以1位数,整除),随机填空";
  return DigitsWorksheet(options, shape.count, 2);
}

TEST(PdfReadBack, EveryPageCarriesHeaderDescriptionFooterAndItsNumber) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const GeneratedWorksheet sheet = ShapeWorksheet(shape);
    WrittenPdf pdf(sheet);
    const SavedPdf saved(pdf);
    const QStringList pages = PdfPages(saved.path());
    const auto total = pages.size();
    ASSERT_EQ(total, qsizetype(pdf.pages.layout.pages.size()));
    ASSERT_GE(total, shape.answers ? 2 : 1);
    const QString description =
        Squeezed(QStringLiteral("【说明：") + QString::fromStdString(sheet.descriptionText) + "】");
    for (qsizetype p = 0; p < total; ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const QString page = Squeezed(pages[p]);
      // Answer pages come after all worksheet pages, so the page index alone tells which kind a
      // page is.
      const bool answerPage = p >= pdf.pages.layout.worksheetPages;
      EXPECT_EQ(page.contains("姓名：日期：开始时间：用时："), !answerPage);
      EXPECT_EQ(page.contains("○你真棒○还不错○要加油"), !answerPage);
      EXPECT_EQ(page.startsWith("答案"), answerPage);
      EXPECT_TRUE(page.contains(description));
      // Pages are numbered through the whole file, worksheet and answers together.
      EXPECT_TRUE(page.endsWith(QString("第%1页/共%2页").arg(p + 1).arg(total)))
          << page.right(40).toStdString();
    }
  }
}

TEST(PdfReadBack, EveryExerciseAppearsOnceInItsPlaceWithItsColumnCalculation) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const GeneratedWorksheet sheet = ShapeWorksheet(shape);
    WrittenPdf pdf(sheet);
    const SavedPdf saved(pdf);
    const std::vector<Word> words = Words(saved.path());
    const pdf::PdfLayout& layout = pdf.pages.layout;

    std::map<int, QString> labels;
    // For each word this counts how many rooms hold its centre. Every word must end with exactly
    // 1, meaning it is neither outside all rooms nor in two of them.
    std::vector<int> wordsPlaced(words.size(), 0);
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      const pdf::LaidOutPage& page = layout.pages[p];
      std::vector<QRectF> rooms = page.blocks;
      for (const pdf::PlacedExercise& exercise : page.exercises) {
        rooms.push_back(exercise.cell);
        const QString line = Reading(words, int(p), exercise.cell);
        // The label is the line up to and including its first dot. A line without a dot gives an
        // empty label.
        const QString label = line.left(line.indexOf(u'.') + 1);
        // Worksheet pages come first, so each exercise's label is recorded before its answer page
        // is read, and the answer page must print the same label.
        if (!page.answers) labels[exercise.exercise] = label;
        EXPECT_EQ(label, labels[exercise.exercise]) << "numbered alike on the answer page";
        EXPECT_EQ(line, LineReading(sheet, exercise.exercise, label, page.answers))
            << "page " << p + 1 << ", exercise " << exercise.exercise;
        if (!exercise.form) continue;
        rooms.push_back(*exercise.form);
        const tandrel::Exercise& typed = sheet.exercises[std::size_t(exercise.exercise)];
        // A mixed exercise shows its two worked steps, each a form of its own.
        std::vector<ColumnForm> shown{ColumnFormOf(typed)};
        if (sheet.settings.mixed) {
          const auto steps = WorkOutSteps(typed).steps;
          shown.assign(steps.begin(), steps.end());
        }
        ASSERT_EQ(exercise.forms.size(), shown.size());
        for (std::size_t k = 0; k < shown.size(); ++k) {
          const ColumnForm& form = shown[k];
          const auto number = [&](std::size_t index) {
            return IsFormBlank(form, index) ? std::string() : FormNumberText(form, index, "……");
          };
          const std::string result =
              form.result.blank ? std::string() : ValueText(form.result.value, "……");
          // A long division reads quotient, divisor, dividend; other forms top to bottom.
          const bool longDivision = shown.size() == 2 || sheet.settings.operandCount == 2;
          // number(1) is the divisor and number(0) the dividend. A blank number or result reads as
          // empty.
          const std::string reading = longDivision && form.signs[0] == Sign::Divide
                                          ? result + number(1) + number(0)
                                          : number(0) + FormSignText(form, 0) + number(1) +
                                                FormSignText(form, 1) + number(2) + result;
          EXPECT_EQ(Reading(words, int(p), exercise.forms[k].rect),
                    QString::fromStdString(reading));
        }
      }
      // Nothing is printed outside the header, the footer and the exercises.
      for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w].page != int(p)) continue;
        for (const QRectF& room : rooms) wordsPlaced[w] += room.contains(words[w].box.center());
      }
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
      EXPECT_EQ(wordsPlaced[w], 1)
          << words[w].text.toStdString() << " on page " << words[w].page + 1;
    }
    // Every exercise must have been labelled on some worksheet page.
    EXPECT_EQ(labels.size(), std::size_t(shape.count));
  }
}

TEST(PdfReadBack, AnswerPagesFillEveryKindOfBlank) {
  SheetOptions options;
  options.operandCount = 2;
  options.perRow = 2;
  options.answers = true;
  options.vertical = true;
  const GeneratedWorksheet two =
      Worksheet(ExportKind::Pdf, options,
                {Two("23", kPlus, "45", "68", 3), Two("23", kDivide, "3", "7...2", 3),
                 Two("81", kMinus, "17", "64", 0), Two("12", kTimes, "11", "132", 1)});
  options.operandCount = 3;
  options.mixed = true;
  const GeneratedWorksheet three = Worksheet(
      ExportKind::Pdf, options,
      {Three("4", kPlus, "3", kTimes, "5", "19", 0), Three("4", kPlus, "3", kTimes, "5", "19", 1),
       Three("40", kMinus, "3", kTimes, "5", "25", 2),
       Three("9", kMinus, "3", kMinus, "2", "4", 3)});
  const struct {
    const GeneratedWorksheet* sheet;
    QStringList answerLines;
  } cases[] = {
      {&two, {"1.23＋45=68", "2.23÷3=7……2", "3.81－17=64", "4.12×11=132"}},
      {&three, {"1.4＋3×5=19", "2.4＋3×5=19", "3.40－3×5=25", "4.9－3－2=4"}},
  };
  for (const auto& c : cases) {
    WrittenPdf pdf(*c.sheet);
    const SavedPdf saved(pdf);
    const std::vector<Word> words = Words(saved.path());
    QStringList answerLines;
    for (std::size_t p = 0; p < pdf.pages.layout.pages.size(); ++p) {
      for (const pdf::PlacedExercise& e : pdf.pages.layout.pages[p].exercises) {
        if (pdf.pages.layout.pages[p].answers) answerLines << Reading(words, int(p), e.cell);
      }
    }
    EXPECT_EQ(answerLines, c.answerLines);
  }
}

// A comparison prints the circle between its two sides on the worksheet and the relation in
// its place on the answer page.
TEST(PdfReadBack, ComparisonsShowTheCircleAndTheKeyTheRelation) {
  const GeneratedWorksheet sheet = ComparisonSheet(ExportKind::Pdf, true);
  WrittenPdf pdf(sheet);
  const SavedPdf saved(pdf);
  const std::vector<Word> words = Words(saved.path());
  QStringList sheetLines;
  QStringList answerLines;
  for (std::size_t p = 0; p < pdf.pages.layout.pages.size(); ++p) {
    for (const pdf::PlacedExercise& e : pdf.pages.layout.pages[p].exercises) {
      (pdf.pages.layout.pages[p].answers ? answerLines : sheetLines)
          << Reading(words, int(p), e.cell);
    }
  }
  // The worksheet prints a circle in place of the relation, and the answer page prints the
  // relation itself.
  EXPECT_EQ(sheetLines,
            (QStringList{"1.9＋5○15", "2.13－5○7", "3.8＋7○15", "4.36÷6○7×1", "5.4×6○3×8"}));
  EXPECT_EQ(answerLines,
            (QStringList{"1.9＋5＜15", "2.13－5＞7", "3.8＋7＝15", "4.36÷6＜7×1", "5.4×6＝3×8"}));
}

TEST(PdfReadBack, TheChineseFontIsEmbedded) {
  SheetOptions options;
  const GeneratedWorksheet sheet = DigitsWorksheet(options, 5, 2);
  WrittenPdf pdf(sheet);
  const SavedPdf saved(pdf);
  const std::optional<QString> fonts = RunTool(QStringLiteral("pdffonts"), {saved.path()});
  ASSERT_TRUE(fonts) << "pdffonts cannot read the file";
  // pdffonts prints a column heading and a rule line first, so fonts are listed from the third
  // line on.
  const QStringList lines = fonts->split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3) << "no font listed";
  for (qsizetype i = 2; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].contains("NotoSansCJK")) << lines[i].toStdString();
    // name, type, encoding, then the "emb" column
    const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
    EXPECT_TRUE(columns.contains("yes")) << lines[i].toStdString();
  }
}

// Extreme shapes read back by poppler, independently of our own measures: every word lies
// within the margins.
TEST(PdfReadBack, NoWordLeavesThePrintableArea) {
  // The tuples take the extremes of numbers per exercise, exercises per row and digits, all
  // written vertically with answers.
  for (const auto& [operands, perRow, digits] :
       {std::tuple{3, 10, 9}, std::tuple{2, 10, 1}, std::tuple{3, 1, 9}, std::tuple{2, 7, 5}}) {
    SCOPED_TRACE(std::to_string(operands) + " numbers, " + std::to_string(perRow) + " per row, " +
                 std::to_string(digits) + " digits");
    SheetOptions options;
    options.operandCount = operands;
    options.perRow = perRow;
    options.vertical = true;
    options.answers = true;
    const GeneratedWorksheet sheet = DigitsWorksheet(options, 40, digits);
    WrittenPdf pdf(sheet);
    const SavedPdf saved(pdf);
    // Positions in the file are rounded to the 1200 dpi of its drawing, 0.06 points.
    const QRectF printable = pdf.pages.layout.printable.adjusted(-0.1, -0.1, 0.1, 0.1);
    const std::vector<Word> words = Words(saved.path());
    ASSERT_FALSE(words.empty());
    for (const Word& word : words) {
      EXPECT_TRUE(printable.contains(word.box))
          << word.text.toStdString() << " at " << word.box.left() << "," << word.box.top();
    }
  }
}

TEST(PdfWriter, WithoutAChineseFontNothingIsWritten) {
  EnsureGuiApplication();
  SheetOptions options;
  const GeneratedWorksheet sheet = DigitsWorksheet(options, 3, 2);
  // With no font, Save must refuse with its message and leave no file at the path.
  PdfWorksheetWriter writer(sheet, std::nullopt);
  RunRowLoop(writer, 3, 4);
  QTemporaryDir folder;
  const QString path = folder.filePath("sheet.PDF");
  EXPECT_EQ(writer.Save(path), "未找到中文字体（Noto Sans CJK），无法生成PDF文件。");
  EXPECT_FALSE(QFile::exists(path));
}

TEST(PdfWriter, AFileThatCannotBeWrittenLeavesTheOlderOneAlone) {
  EnsureGuiApplication();
  SheetOptions options;
  const GeneratedWorksheet sheet = DigitsWorksheet(options, 3, 2);
  WrittenPdf pdf(sheet);
  QTemporaryDir folder;
  // The folder "gone" does not exist inside the temporary folder, so Save must fail before
  // creating anything.
  const QString missingFolder = folder.filePath("gone/sheet.PDF");
  const std::optional<std::string> failure = pdf.writer.Save(missingFolder);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->rfind("文件夹不存在：", 0), 0u) << *failure;
  EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(PdfExport, TheThirdExportChoiceWritesAPdfThroughTheExportRun) {
  EnsureGuiApplication();
  WindowChoices choices;
  choices.exportKind = ExportKind::Pdf;
  choices.answers = true;
  choices.countText = "30";
  test_support::RecordingDialogs dialogs;
  WorksheetSettings settings = CaptureSettings(choices);
  EXPECT_TRUE(settings.answers);
  const std::optional<RunDescription> description = DescribeAndCheck(choices, settings, dialogs);
  ASSERT_TRUE(description);
  EXPECT_EQ(settings.exportKind, ExportKind::Pdf);
  NullProgress progress;
  const GeneratedWorksheet sheet = GenerateWorksheet(settings, *description, 11, dialogs, progress);

  QTemporaryDir folder;
  // The expected name shows the year, month, day and hour without padding, and minutes and seconds
  // with two digits. For example, 2011-10-06 09:05:03 gives "201110690503".
  const QString path = DefaultOutputPath(
      ExportKind::Pdf, QDateTime(QDate(2011, 10, 6), QTime(9, 5, 3)), folder.path());
  EXPECT_TRUE(path.endsWith("/题目列表201110690503.PDF")) << path.toStdString();
  ASSERT_TRUE(RunExport(sheet, path, dialogs, progress));
  const QStringList pages = PdfPages(path);
  // Thirty exercises fit on one page, and with answers on, a second page holds the key.
  ASSERT_EQ(pages.size(), 2);  // the worksheet and its answers
  EXPECT_TRUE(Squeezed(pages[1]).startsWith("答案"));
}

// Generation keeps what each blank took away. Whatever place the blank takes, filling it with
// its answer gives back the exercise that a calculation worksheet of the same seed shows with
// its result, and that result is right.
TEST(AnswerKey, FillingEveryBlankWithItsAnswerGivesTheWholeExercise) {
  // Mode 0 is the calculation sheet with the blank in the result. Modes 1 to 4 move the blank, and
  // the generator is called with the same number 2011 each time.
  const auto generate = [](int operands, int blankIndex) {
    WindowChoices choices;
    choices.subtract = choices.multiply = choices.divide = true;
    choices.operands = OperandsOf(operands);
    choices.division = operands == 2 ? DivisionMode::Remainder : DivisionMode::Exact;
    choices.mul.first = "2";
    choices.div.first = "3";
    choices.countText = "200";
    choices.blank = static_cast<BlankMode>(blankIndex);
    test_support::RecordingDialogs dialogs;
    WorksheetSettings settings = CaptureSettings(choices);
    const std::optional<RunDescription> description = DescribeAndCheck(choices, settings, dialogs);
    EXPECT_TRUE(description);
    NullProgress progress;
    return GenerateWorksheet(settings, *description, 2011, dialogs, progress);
  };
  // The exercise with its blank moved to the result: what every blank place shares.
  const auto filled = [](const GeneratedWorksheet& sheet, std::size_t i) {
    tandrel::Exercise exercise = sheet.exercises[i];
    exercise.blank = kResultPlace;
    return exercise;
  };
  for (const int operands : {2, 3}) {
    const GeneratedWorksheet calculation = generate(operands, 0);
    bool sawRemainder = false;
    for (std::size_t i = 0; i < calculation.exercises.size(); ++i) {
      const tandrel::Exercise& p = calculation.exercises[i];
      EXPECT_EQ(p.blank, kResultPlace);
      // Only two-number exercises whose value is in range are checked against the arithmetic.
      if (operands != 2 || p.value.state == ExerciseValue::State::OutOfRange) continue;
      const long a = p.numbers[0].units;
      const long b = p.numbers[1].units;
      const long result = p.value.number.units;
      if (p.signs[0] == Sign::Plus) {
        EXPECT_EQ(result, a + b);
      } else if (p.signs[0] == Sign::Minus) {
        EXPECT_EQ(result, a - b);
      } else if (p.signs[0] == Sign::Times) {
        EXPECT_EQ(result, a * b);
      } else {
        // A division must satisfy quotient × divisor + remainder = dividend, with remainder
        // smaller than the divisor.
        const long remainder = p.value.remainder ? p.value.remainder->units : 0;
        sawRemainder |= remainder != 0;
        EXPECT_EQ(result * b + remainder, a) << ValueText(p.value);
        EXPECT_LT(remainder, b);
      }
    }
    // Remainders must appear only for two numbers, because three-number sheets use exact division.
    EXPECT_EQ(sawRemainder, operands == 2);
    for (int blankIndex = 1; blankIndex <= 4; ++blankIndex) {
      // Mode 3 would put the blank at place 2, which a two-number exercise does not have.
      if (operands == 2 && blankIndex == 3) continue;
      SCOPED_TRACE(std::to_string(operands) + " numbers, blank mode " + std::to_string(blankIndex));
      const GeneratedWorksheet sheet = generate(operands, blankIndex);
      ASSERT_EQ(sheet.exercises.size(), calculation.exercises.size());
      for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
        // Modes 1 to 3 fix the blank at place mode − 1, where place 3 means the result. Mode 4
        // picks places itself, so only that mapping is checked for it.
        const int expected = blankIndex == 4 ? sheet.exercises[i].blank : blankIndex - 1;
        EXPECT_EQ(sheet.exercises[i].blank, expected == 3 ? kResultPlace : expected);
        // Moving every blank to the result place must give the same exercise as the calculation
        // sheet at the same index.
        EXPECT_EQ(filled(sheet, i), filled(calculation, i)) << "exercise " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace tandrel
