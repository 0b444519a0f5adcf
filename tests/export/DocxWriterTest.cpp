// The Word writer: documents saved with the real writer and read back with an independent reader
// (python-docx, through tests/export/read_docx.py), and printed by LibreOffice where it is
// installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "export/DocxWriter.h"
#include "export/DocxXml.h"
#include "export/WorkbookLayout.h"
#include "support/Files.h"
#include "support/SectionedSheets.h"
#include "support/WorksheetFixture.h"

namespace tandrel {
namespace {

using test_support::Blank;
using test_support::Exercise;
using test_support::SheetOptions;
using test_support::Three;
using test_support::Two;

QJsonObject ReadBack(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral(TANDREL_DOCX_PYTHON), {QStringLiteral(TANDREL_DOCX_READER), path});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
    ADD_FAILURE() << "reader failed: " << reader.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

std::string Str(const QJsonValue& value) { return value.toString().toStdString(); }

std::vector<std::string> Strings(const QJsonValue& value) {
  std::vector<std::string> strings;
  for (const QJsonValue& item : value.toArray()) strings.push_back(Str(item));
  return strings;
}

// Every row of every table of a part of the body, each row its cell texts.
std::vector<std::vector<std::string>> RowsOf(const QJsonObject& part) {
  std::vector<std::vector<std::string>> rows;
  for (const QJsonValue& table : part["tables"].toArray()) {
    for (const QJsonValue& row : table.toArray()) rows.push_back(Strings(row));
  }
  return rows;
}

// The rows that hold exercises (a label "N. " first), without the gaps and forms between them.
std::vector<std::vector<std::string>> ExerciseRows(const QJsonObject& part) {
  std::vector<std::vector<std::string>> rows;
  for (std::vector<std::string>& row : RowsOf(part)) {
    if (!row.empty() && row.front().find('.') != std::string::npos) rows.push_back(row);
  }
  return rows;
}

// An exercise's cells as the reader gives them: number, numbers and signs, "=", result, gap.
std::vector<std::string> Cells(int number, const GeneratedWorksheet& worksheet, int index,
                               bool answered) {
  const tandrel::Exercise& exercise = worksheet.exercises[static_cast<std::size_t>(index)];
  const auto shown = [&](int part) {
    if (!IsBlankPart(exercise, part)) return PartText(exercise, part);
    return answered ? ValueText(Answer(exercise)) : std::string();
  };
  std::vector<std::string> cells{ExerciseNumberText(number, worksheet.settings.problemCount)};
  cells.push_back(shown(kFirstNumber));
  cells.push_back(PartText(exercise, kFirstSign));
  cells.push_back(shown(kSecondNumber));
  if (worksheet.settings.operandCount == 3) {
    cells.push_back(PartText(exercise, kSecondSign));
    cells.push_back(shown(kThirdNumber));
  }
  cells.insert(cells.end(), {"=", shown(kResult), ""});
  return cells;
}

class DocxFile : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

  QJsonObject Saved(const GeneratedWorksheet& worksheet, const char* name = "sheet.docx") {
    const Status saved = SaveDocxWorksheet(worksheet, PathOf(name));
    EXPECT_TRUE(saved.ok()) << saved.reason();
    return ReadBack(PathOf(name));
  }

  QTemporaryDir m_folder;
};

// Blanks in every place, with the answer key.
std::vector<Exercise> SixExercises() {
  return {
      Two("12", kPlus, "7", "19", Blank::Result), Two("30", kMinus, "8", "22", Blank::First),
      Two("6", kTimes, "7", "42", Blank::Second), Two("56", kDivide, "8", "7", Blank::Result),
      Two("45", kPlus, "38", "83", Blank::First), Two("17", kDivide, "5", "3...2", Blank::Result)};
}

TEST_F(DocxFile, PrintsTheExercisesInTablesWithHeaderFooterAndAnAnswerPage) {
  SheetOptions options;
  options.perRow = 2;
  options.answers = true;
  const GeneratedWorksheet worksheet =
      test_support::Worksheet(ExportKind::Docx, options, SixExercises());
  const QJsonObject file = Saved(worksheet);

  // The worksheet, then the answer key as a section of its own from a new page.
  const QJsonArray sections = file["sections"].toArray();
  ASSERT_EQ(sections.size(), 2);
  for (const QJsonValue& value : sections) {
    const QJsonObject section = value.toObject();
    EXPECT_EQ(section["pageWidth"].toInt(), 11906);  // A4 portrait
    EXPECT_EQ(section["pageHeight"].toInt(), 16838);
    EXPECT_EQ(Str(section["startType"]), "NEW_PAGE (2)");
    const QJsonObject margins = section["margins"].toObject();
    for (const char* side : {"left", "right", "bottom"}) {
      EXPECT_GE(margins[side].toInt(), 567) << side;  // at least 1 cm
      EXPECT_LE(margins[side].toInt(), 1418) << side;
    }
    // The header's two lines fit above the text.
    EXPECT_GE(margins["top"].toInt(), 567 + 2 * 18 * 20);
    const std::string footer = Strings(section["footer"]).at(0);
    EXPECT_NE(footer.find(worksheet.ratingLine), std::string::npos) << footer;
    EXPECT_NE(footer.find("第  页 / 共  页"), std::string::npos) << footer;
    EXPECT_EQ(Strings(section["footerFields"]), (std::vector<std::string>{"PAGE", "NUMPAGES"}));
  }
  const std::vector<std::string> header = Strings(sections[0].toObject()["header"]);
  ASSERT_EQ(header.size(), 2u);
  for (const char* label : {"姓名：", "日期：", "开始时间：", "用时："}) {
    EXPECT_NE(header[0].find(label), std::string::npos) << label;
  }
  EXPECT_EQ(header[1], "【说明：" + worksheet.descriptionText + "】");
  EXPECT_EQ(Strings(sections[1].toObject()["header"]),
            (std::vector<std::string>{"答案", "【说明：" + worksheet.descriptionText + "】"}));
  EXPECT_EQ(Str(file["fonts"].toObject()["eastAsia"]), "Noto Sans CJK SC");

  const QJsonArray body = file["body"].toArray();
  ASSERT_EQ(body.size(), 2);
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answer key" : "worksheet");
    std::vector<std::vector<std::string>> expected;
    for (int row = 0; row < 3; ++row) {
      std::vector<std::string> cells;
      for (int k = 0; k < 2; ++k) {
        const std::vector<std::string> exercise =
            Cells(2 * row + k + 1, worksheet, 2 * row + k, answered);
        cells.insert(cells.end(), exercise.begin(), exercise.end());
      }
      expected.push_back(cells);
    }
    EXPECT_EQ(ExerciseRows(body[answered ? 1 : 0].toObject()), expected);
  }
  // The answers stand out in bold; the worksheet's blanks are empty.
  std::vector<std::string> bold;
  for (const std::string& text : Strings(body[1].toObject()["bold"])) {
    if (text.find(". ") == std::string::npos) bold.push_back(text);
  }
  std::vector<std::string> answers;
  for (const tandrel::Exercise& exercise : worksheet.exercises)
    answers.push_back(ValueText(Answer(exercise)));
  EXPECT_EQ(bold, answers);
}

// Fractions, mixed numbers, decimals with their places, ratios and percentages read back as
// the text file writes them, each in its cell, the answer key with each answer in bold.
TEST_F(DocxFile, ExactNumbersReadBackAsWrittenWithTheirAnswers) {
  const GeneratedWorksheet worksheet = test_support::ExactSheet(ExportKind::Docx, 3, true);
  const QJsonObject file = Saved(worksheet);
  const QJsonArray body = file["body"].toArray();
  ASSERT_EQ(body.size(), 2);
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answer key" : "worksheet");
    // As many to a row as fit across: the cells in order, whatever the rows.
    std::vector<std::string> expected;
    for (int index = 0; index < worksheet.settings.problemCount; ++index) {
      std::vector<std::string> exercise = Cells(index + 1, worksheet, index, answered);
      // A rounded value stands behind "≈".
      if (worksheet.exercises[static_cast<std::size_t>(index)].approximate) {
        std::replace(exercise.begin(), exercise.end(), std::string("="), std::string("≈"));
      }
      expected.insert(expected.end(), exercise.begin(), exercise.end());
    }
    std::vector<std::string> read;
    for (const std::vector<std::string>& row : ExerciseRows(body[answered ? 1 : 0].toObject())) {
      read.insert(read.end(), row.begin(), row.end());
    }
    // A short last row ends in empty cells where more exercises would stand.
    while (!read.empty() && read.back().empty()) read.pop_back();
    while (!expected.empty() && expected.back().empty()) expected.pop_back();
    EXPECT_EQ(read, expected);
  }
  std::vector<std::string> bold;
  for (const std::string& text : Strings(body[1].toObject()["bold"])) {
    if (text.find(". ") == std::string::npos) bold.push_back(text);
  }
  EXPECT_EQ(bold, (std::vector<std::string>{"11/12", "1", "9", "3.8", "2∶3", "25%", "3又1/2",
                                            "3.333…", "3.25"}));
}

// Each fraction is a formula, numerator over denominator, a mixed number's whole part beside
// it, on the sheet and, with the answers that are fractions, in the answer key; ratios,
// percentages and decimals stay plain text.
TEST_F(DocxFile, FractionsAreStackedFormulasOnTheSheetAndInTheAnswerKey) {
  using Fractions = std::vector<std::vector<std::string>>;
  const auto fractions = [](const QJsonValue& part) {
    Fractions read;
    for (const QJsonValue& fraction : part.toObject()["fractions"].toArray()) {
      read.push_back(Strings(fraction));
    }
    return read;
  };
  const QJsonArray body =
      Saved(test_support::ExactSheet(ExportKind::Docx, 3, true))["body"].toArray();
  ASSERT_EQ(body.size(), 2);
  EXPECT_EQ(fractions(body[0]), (Fractions{{"", "3", "4"},
                                           {"", "1", "6"},
                                           {"1", "1", "2"},
                                           {"", "2", "3"},
                                           {"", "5", "6"},
                                           {"", "8", "3"}}));
  EXPECT_EQ(fractions(body[1]), (Fractions{{"", "3", "4"},
                                           {"", "1", "6"},
                                           {"", "11", "12"},
                                           {"1", "1", "2"},
                                           {"", "2", "3"},
                                           {"", "5", "6"},
                                           {"", "8", "3"},
                                           {"3", "1", "2"}}));
}

// Ten to a row do not fit across A4 at a readable size: as many as fit stand side by side, and
// every exercise is printed once, in order.
TEST_F(DocxFile, WithoutAnswersHasOneSectionAndFewerAcrossWhenTheyDoNotFit) {
  SheetOptions options;
  options.perRow = 10;
  const QJsonObject file =
      Saved(test_support::Worksheet(ExportKind::Docx, options, SixExercises()));
  EXPECT_EQ(file["sections"].toArray().size(), 1);
  const std::vector<std::vector<std::string>> rows =
      ExerciseRows(file["body"].toArray()[0].toObject());
  EXPECT_GT(rows.size(), 1u);
  std::vector<std::string> labels;
  for (const std::vector<std::string>& row : rows) {
    for (const std::string& cell : row) {
      if (cell.find(". ") != std::string::npos) labels.push_back(cell);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1. ", "2. ", "3. ", "4. ", "5. ", "6. "}));
}

// The lines of the vertical forms beneath the first exercise of the first row: the sign and the
// number of each line.
std::vector<std::vector<std::string>> FirstForm(const QJsonObject& file, int formLines) {
  const std::vector<std::vector<std::string>> rows = RowsOf(file["body"].toArray()[0].toObject());
  std::vector<std::vector<std::string>> lines;
  for (int line = 1; line <= formLines; ++line) {
    const std::vector<std::string>& row = rows.at(static_cast<std::size_t>(line));
    lines.push_back({row.at(1), row.at(2)});
  }
  return lines;
}

TEST_F(DocxFile, SetsOutVerticalFormsInCellsBeneathTheExercise) {
  struct Case {
    const char* name;
    SheetOptions options;
    Exercise exercise;
    std::vector<std::vector<std::string>> lines;
  };
  SheetOptions three;
  three.operandCount = 3;
  three.vertical = true;
  SheetOptions mixed = three;
  mixed.mixed = true;
  SheetOptions two;
  two.vertical = true;
  const std::vector<Case> cases{
      {"two numbers, blank second",
       two,
       Two("35", kPlus, "48", "83", Blank::Second),
       {{"", "35"}, {kPlus, ""}, {"", "83"}}},
      {"three numbers",
       three,
       Three("12", kPlus, "30", kMinus, "5", "37", Blank::Result),
       {{"", "12"}, {kPlus, "30"}, {kMinus, "5"}, {"", ""}}},
      // 9 × 8 first, then 79 － that product; the product is a blank in both steps.
      {"mixed, as two worked steps",
       mixed,
       Three("79", kMinus, "9", kTimes, "8", "7", Blank::Result),
       {{"", "9"}, {kTimes, "8"}, {"", ""}, {"", "79"}, {kMinus, ""}, {"", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GeneratedWorksheet worksheet =
        test_support::Worksheet(ExportKind::Docx, c.options, {c.exercise});
    const QJsonObject file = Saved(worksheet);
    EXPECT_EQ(FirstForm(file, static_cast<int>(c.lines.size())), c.lines);
  }
}

// Step lines follow their exercise's row, one table row per step: "＝" under the exercise, the
// worked step after it in the answer key. The line ends without "=" and result; a blank number
// keeps the row form and adds no step line, a bracket beside its box.
TEST_F(DocxFile, StepLinesFollowTheirExerciseRow) {
  SheetOptions options;
  options.operandCount = 3;
  options.perRow = 2;
  options.answers = true;
  options.form = PracticeForm::StepLines;
  const GeneratedWorksheet worksheet =
      test_support::Worksheet(ExportKind::Docx, options,
                              {Three("(36", kPlus, "12)", kTimes, "2", "_", Blank::Result),
                               Three("5", kPlus, "3", kTimes, "4", "17", Blank::Second),
                               Three("480", kDivide, "(12", kTimes, "4)", "_", Blank::Result),
                               Two("95", kDivide, "4", "_", Blank::Result),
                               Three("(36", kPlus, "_)", kTimes, "2", "96", Blank::Result)});
  const QJsonArray body = Saved(worksheet)["body"].toArray();
  ASSERT_EQ(body.size(), 2);
  using Rows = std::vector<std::vector<std::string>>;
  const auto stepRowsAfter = [](const Rows& rows, const std::string& label) {
    for (std::size_t i = 0; i + 2 < rows.size(); ++i) {
      if (!rows[i].empty() && rows[i].front() == label) return Rows{rows[i + 1], rows[i + 2]};
    }
    return Rows{};
  };
  const Rows sheet = RowsOf(body[0].toObject());
  const Rows answers = RowsOf(body[1].toObject());
  EXPECT_EQ(stepRowsAfter(sheet, ExerciseNumberText(1, 5)), (Rows{{"", "＝", ""}, {"", "＝", ""}}));
  EXPECT_EQ(stepRowsAfter(sheet, ExerciseNumberText(3, 5)),
            (Rows{{"", "＝", "", "＝"}, {"", "＝", ""}}));
  EXPECT_EQ(stepRowsAfter(answers, ExerciseNumberText(1, 5)),
            (Rows{{"", "＝48×2", ""}, {"", "＝96", ""}}));
  EXPECT_EQ(stepRowsAfter(answers, ExerciseNumberText(3, 5)),
            (Rows{{"", "＝480÷48", "", "＝23...3"}, {"", "＝10", ""}}));

  const Rows lines = ExerciseRows(body[0].toObject());
  ASSERT_EQ(lines.size(), 3u);
  // A bracket stands beside a blank's box, in the box's cell; the answer fills the box.
  EXPECT_EQ(lines[2].at(1), "(36");
  EXPECT_EQ(lines[2].at(3), "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0)");
  EXPECT_EQ(ExerciseRows(body[1].toObject()).at(2).at(3), "\u00A012\u00A0)");
  const std::vector<std::string> first(lines[0].begin(), lines[0].begin() + 9);
  EXPECT_EQ(first, (std::vector<std::string>{ExerciseNumberText(1, 5), "(36", "＋", "12)", "×", "2",
                                             "", "", ""}));
  const std::vector<std::string> second(lines[0].begin() + 9, lines[0].end());
  EXPECT_EQ(second, Cells(2, worksheet, 1, false));
}

// A comparison: the circle stands in the "=" cell and the right-hand side in the result's; the
// answer page prints the relation there, in bold.
TEST_F(DocxFile, ComparisonsShowTheCircleAndTheKeyTheRelation) {
  const GeneratedWorksheet worksheet = test_support::ComparisonSheet(ExportKind::Docx, true);
  const QJsonArray body = Saved(worksheet)["body"].toArray();
  ASSERT_EQ(body.size(), 2);
  // Every exercise's seven cells, in order: number, numbers and sign, "=", result, gap.
  const auto exercises = [](const QJsonObject& part) {
    std::vector<std::vector<std::string>> cells;
    for (const std::vector<std::string>& row : ExerciseRows(part)) {
      for (std::size_t i = 0; i + 7 <= row.size(); i += 7) {
        cells.emplace_back(row.begin() + static_cast<long>(i),
                           row.begin() + static_cast<long>(i) + 7);
      }
    }
    return cells;
  };
  const std::vector<std::vector<std::string>> sheet = exercises(body[0].toObject());
  const std::vector<std::vector<std::string>> answers = exercises(body[1].toObject());
  using Line = std::vector<std::string>;
  const std::vector<std::pair<Line, const char*>> cases{{{"9", "＋", "5", "15"}, "＜"},
                                                        {{"13", "－", "5", "7"}, "＞"},
                                                        {{"8", "＋", "7", "15"}, "＝"},
                                                        {{"36", "÷", "6", "7×1"}, "＜"},
                                                        {{"4", "×", "6", "3×8"}, "＝"}};
  ASSERT_EQ(sheet.size(), cases.size());
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Line& line = cases[i].first;
    const std::string label = ExerciseNumberText(static_cast<int>(i) + 1, 5);
    EXPECT_EQ(sheet[i], (Line{label, line[0], line[1], line[2], "○", line[3], ""}));
    EXPECT_EQ(answers[i], (Line{label, line[0], line[1], line[2], cases[i].second, line[3], ""}));
  }
  const std::vector<std::string> bold = Strings(body[1].toObject()["bold"]);
  for (const char* relation : {"＜", "＞", "＝"}) {
    EXPECT_NE(std::find(bold.begin(), bold.end(), relation), bold.end()) << relation;
  }
}

// The grids of written calculations, each in a table of its own under its exercise's line: the
// digits of the numbers by place, a box for each digit to write, a grid per step side by side.
TEST_F(DocxFile, SetsOutWrittenCalculationsDigitByDigit) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    Exercise exercise;
    Rows grid;
  };
  const std::string box = "[]";
  const std::vector<Case> cases{
      {"sum",
       Two("47", kPlus, "38", "85", Blank::Result),
       {{"", "4", "7"}, {kPlus, "3", "8"}, {"", "", ""}, {box, box, box}}},
      {"product with partial products",
       Two("23", kTimes, "45", "1035", Blank::Result),
       {{"", "", "2", "3"},
        {"", kTimes, "4", "5"},
        {"", box, box, box},
        {box, box, box, ""},
        {box, box, box, box}}},
      {"long division",
       Two("84", kDivide, "4", "21", Blank::Result),
       {{"", box, box}, {"4", "8", "4"}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
      {"three numbers, a grid per step",
       Three("12", kPlus, "34", kTimes, "2", "80", Blank::Result),
       {{"", "3", "4", "", "", "1", "2"},
        {kTimes, "", "2", "", kPlus, box, box},
        {box, box, box, "", "", "", ""},
        {"", "", "", "", box, box, box}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetOptions options;
    options.form = PracticeForm::Written;
    options.answers = true;
    options.operandCount = c.exercise.fields[4].empty() ? 2 : 3;
    const GeneratedWorksheet worksheet =
        test_support::Worksheet(ExportKind::Docx, options, {c.exercise});
    const QJsonArray body = Saved(worksheet)["body"].toArray();
    const QJsonArray grids = body[0].toObject()["grids"].toArray();
    ASSERT_EQ(grids.size(), 1);
    Rows read;
    for (const QJsonValue& row : grids[0].toArray()) read.push_back(Strings(row));
    EXPECT_EQ(read, c.grid);
    // The answer key keeps to the lines, as every key does.
    EXPECT_TRUE(body[1].toObject()["grids"].toArray().isEmpty());
    const std::vector<std::string> answered = Cells(1, worksheet, 0, true);
    std::vector<std::string> key = ExerciseRows(body[1].toObject()).at(0);
    key.resize(answered.size());
    EXPECT_EQ(key, answered);
  }
}

// A division with a remainder asks for both on its line; a fill-in exercise keeps to its line.
TEST_F(DocxFile, WrittenDivisionWithARemainderAsksForBoth) {
  SheetOptions options;
  options.form = PracticeForm::Written;
  options.perRow = 2;
  const GeneratedWorksheet worksheet = test_support::Worksheet(
      ExportKind::Docx, options,
      {Two("23", kDivide, "3", "7...2", Blank::Result), Two("12", kPlus, "7", "19", Blank::First)});
  const QJsonObject part = Saved(worksheet)["body"].toArray()[0].toObject();
  EXPECT_EQ(part["grids"].toArray().size(), 1);
  const std::vector<std::string> line = ExerciseRows(part).at(0);
  EXPECT_EQ(line.at(5), kRemainderBlanks);
  EXPECT_EQ(line.at(8), "");  // the second exercise's blank, a box
  EXPECT_EQ(line.at(12), "19");
}

TEST_F(DocxFile, SheetOfSectionsCarriesHeadingsRunningNumbersAndTheSheetNumber) {
  sections::SectionedSheet sheet = test_support::SheetOf(test_support::ThreeSections(), 11);
  ASSERT_EQ(sheet.sections.size(), 3u);
  sheet.answers = true;
  ASSERT_TRUE(sections::SaveDocxSheet(sheet, PathOf("copy.docx")).ok());
  const QJsonObject file = ReadBack(PathOf("copy.docx"));

  const QJsonArray sections = file["sections"].toArray();
  ASSERT_EQ(sections.size(), 2);
  EXPECT_EQ(Strings(sections[0].toObject()["header"]).at(1), "卷号 K7M3Q9TX");
  EXPECT_EQ(Strings(sections[1].toObject()["header"]),
            (std::vector<std::string>{"答案", "卷号 K7M3Q9TX"}));
  const std::vector<std::string> headings{"一、口算（40题）", "二、填空（20题）",
                                          "三、竖式（12题）"};
  const QJsonArray body = file["body"].toArray();
  for (const int part : {0, 1}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(Strings(body[part].toObject()["paragraphs"]), headings);
    // Numbered 1 to 72 through the sections, in the order printed.
    std::vector<int> numbers;
    for (const std::vector<std::string>& row : ExerciseRows(body[part].toObject())) {
      for (const std::string& cell : row) {
        if (cell.find(". ") != std::string::npos) numbers.push_back(std::stoi(cell));
      }
    }
    std::vector<int> expected(72);
    for (int i = 0; i < 72; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(numbers, expected);
  }
}

TEST_F(DocxFile, RenumberedPagesHeadTheirAnswersWithThePage) {
  std::vector<Exercise> many;
  for (int i = 0; i < 150; ++i) many.push_back(Two("3", kPlus, "4", "7", Blank::Result));
  SheetOptions options;
  options.answers = true;
  options.renumberPerPage = true;
  const QJsonObject file = Saved(test_support::Worksheet(ExportKind::Docx, options, many));
  const QJsonArray body = file["body"].toArray();
  const int worksheetPages = body[0].toObject()["pageBreaks"].toInt() + 1;
  ASSERT_GE(worksheetPages, 2);
  std::vector<std::string> expected;
  for (int page = 1; page <= worksheetPages; ++page) {
    expected.push_back("【第 " + std::to_string(page) + " 页】");
  }
  EXPECT_EQ(Strings(body[1].toObject()["paragraphs"]), expected);
  // Every page numbers its exercises from 1.
  int ones = 0;
  for (const std::vector<std::string>& row : ExerciseRows(body[0].toObject())) {
    if (std::stoi(row.front()) == 1) ++ones;
  }
  EXPECT_EQ(ones, worksheetPages);
}

TEST_F(DocxFile, FailedSaveGivesTheReasonAndLeavesNoFile) {
  const GeneratedWorksheet worksheet =
      test_support::Worksheet(ExportKind::Docx, {}, SixExercises());
  const QString path = PathOf("missing/sheet.docx");
  const Status saved = SaveDocxWorksheet(worksheet, path);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.reason().rfind("文件夹不存在：", 0), 0u) << saved.reason();
  EXPECT_FALSE(QFile::exists(path));
}

TEST(DocxXml, EscapesTextAndLeavesOutWhatXmlCannotHold) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  for (const Case& c : std::vector<Case>{{"3 < 5 & 5 > 3", "3 &lt; 5 &amp; 5 &gt; 3"},
                                         {"\"卷\" 'A'", "&quot;卷&quot; &apos;A&apos;"},
                                         {std::string("a\x01\x1f"
                                                      "b\tc\n",
                                                      7),
                                          "ab\tc\n"},
                                         {"＋ － × ÷", "＋ － × ÷"}}) {
    EXPECT_EQ(docx::EscapeXml(c.text), c.escaped) << c.text;
  }
}

// ---------------------------------------------------------------------------------------------
// Printed by LibreOffice: every page the document breaks into prints as one page, none spills.

class DocxPrinted : public ::testing::Test {
 protected:
  void SetUp() override {
    m_office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_office.isEmpty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  }

  // The pages of each document as LibreOffice prints them.
  std::vector<int> PrintedPages(const QStringList& documents) {
    QProcess office;
    office.start(m_office,
                 QStringList{"-env:UserInstallation=file://" + m_folder.filePath("profile"),
                             "--headless", "--convert-to", "pdf", "--outdir", m_folder.path()} +
                     documents);
    EXPECT_TRUE(office.waitForFinished(300000)) << "soffice did not finish";
    std::vector<int> pages;
    for (const QString& document : documents) {
      const QString pdf =
          m_folder.filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
      const std::optional<QString> info = test_support::RunTool("pdfinfo", {pdf});
      const qsizetype at = info ? info->indexOf(QStringLiteral("Pages:")) : -1;
      pages.push_back(at < 0 ? 0 : info->mid(at + 6).section(u'\n', 0, 0).trimmed().toInt());
    }
    return pages;
  }

  QString m_office;
  QTemporaryDir m_folder;
};

// The pages the document means to print: its explicit page breaks, and a new page for the
// answer key.
int MeantPages(const QJsonObject& file) {
  int pages = 0;
  for (const QJsonValue& part : file["body"].toArray()) {
    pages += part.toObject()["pageBreaks"].toInt() + 1;
  }
  return pages;
}

TEST_F(DocxPrinted, PrintsThePagesTheDocumentBreaksInto) {
  struct Case {
    const char* name;
    SheetOptions options;
    std::vector<Exercise> exercises;
    int pages;  // 0: as many as the document breaks into, more than one
  };
  std::vector<Exercise> sums;
  for (int i = 0; i < 120; ++i) sums.push_back(Two("12", kPlus, "7", "19", i % 4));
  std::vector<Exercise> mixed;
  for (int i = 0; i < 40; ++i) mixed.push_back(Three("79", kMinus, "9", kTimes, "8", "7", i % 4));
  SheetOptions vertical;
  vertical.vertical = true;
  vertical.answers = true;
  SheetOptions steps = vertical;
  steps.operandCount = 3;
  steps.mixed = true;
  SheetOptions answers;
  answers.answers = true;
  std::vector<Exercise> thirty(sums.begin(), sums.begin() + 30);
  const std::vector<Case> cases{{"thirty with answers", answers, thirty, 2},
                                {"vertical forms", vertical, sums, 0},
                                {"worked steps", steps, mixed, 0}};
  QStringList documents;
  std::vector<int> meant;
  for (const Case& c : cases) {
    const QString path = m_folder.filePath(QString::fromUtf8(c.name).replace(u' ', u'-') + ".docx");
    const GeneratedWorksheet worksheet =
        test_support::Worksheet(ExportKind::Docx, c.options, c.exercises);
    ASSERT_TRUE(SaveDocxWorksheet(worksheet, path).ok()) << c.name;
    const int pages = MeantPages(ReadBack(path));
    if (c.pages != 0) {
      EXPECT_EQ(pages, c.pages) << c.name;
    } else {
      EXPECT_GT(pages, 2) << c.name;
    }
    documents << path;
    meant.push_back(pages);
  }
  EXPECT_EQ(PrintedPages(documents), meant);
}

}  // namespace
}  // namespace tandrel
