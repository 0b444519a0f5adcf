// Saves workbooks with the real saver and reads them back with an independent reader
// (openpyxl, through tests/export/read_workbook.py).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <utility>

#include "export/ExportRun.h"
#include "export/SheetWriters.h"
#include "export/WorkbookFixtures.h"
#include "export/WorkbookLayout.h"
#include "export/WorkbookSheetWriter.h"
#include "support/FailingDialogs.h"
#include "support/Files.h"
#include "support/SectionedSheets.h"

namespace tandrel {
namespace {

using test_support::ReadBytes;
using test_support::Repeated;
using test_support::Settings;
using test_support::ThreeNumbers;
using test_support::TwoNumbers;
using test_support::Worksheet;
using test_support::WrittenWorkbook;

QJsonObject ReadBack(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral(TANDREL_WORKBOOK_PYTHON),
               {QStringLiteral(TANDREL_WORKBOOK_READER), path});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
    ADD_FAILURE() << "reader failed: " << reader.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

std::string Str(const QJsonValue& value) { return value.toString().toStdString(); }

const char* AlignmentName(std::optional<Alignment> alignment) {
  if (!alignment) return "";
  switch (*alignment) {
    case Alignment::Left:
      return "left";
    case Alignment::Center:
      return "center";
    case Alignment::Right:
      return "right";
  }
  return "?";
}

// Sheet `index` of a workbook read back, counted from 0.
QJsonObject SheetOf(const QJsonObject& file, int index) {
  return file["worksheets"].toArray()[index].toObject();
}

// Everything in the sheet in memory must be in the sheet read back, and nothing more.
void ExpectFileSheetMatches(const QJsonObject& readBack, const MemorySheet& sheet) {
  EXPECT_EQ(Str(readBack["leftHeader"]), sheet.LeftHeader());
  EXPECT_EQ(Str(readBack["centerFooter"]), sheet.CenterFooter());
  EXPECT_EQ(Str(readBack["rightFooter"]), sheet.RightFooter());

  const QJsonObject margins = readBack["marginsInches"].toObject();
  const PageSetup& page = sheet.GetPageSetup();
  EXPECT_NEAR(margins["left"].toDouble(), page.leftMargin / 72, 1e-9);
  EXPECT_NEAR(margins["right"].toDouble(), page.rightMargin / 72, 1e-9);
  EXPECT_NEAR(margins["top"].toDouble(), page.topMargin / 72, 1e-9);
  EXPECT_NEAR(margins["bottom"].toDouble(), page.bottomMargin / 72, 1e-9);
  EXPECT_NEAR(margins["header"].toDouble(), page.headerMargin / 72, 1e-9);
  EXPECT_NEAR(margins["footer"].toDouble(), page.footerMargin / 72, 1e-9);
  EXPECT_EQ(readBack["centerHorizontally"].toBool(), page.centerHorizontally);
  EXPECT_EQ(readBack["fitToPages"],
            page.fitToPageWidth ? QJsonValue(QJsonArray{1, 0}) : QJsonValue());

  const QJsonObject columns = readBack["columns"].toObject();
  EXPECT_EQ(columns.size(), static_cast<qsizetype>(sheet.Columns().size()));
  for (const auto& [column, format] : sheet.Columns()) {
    const QJsonObject read = columns[QString::number(column)].toObject();
    // The file stores whole pixels: half a pixel of the standard font is 1/14 character.
    EXPECT_NEAR(read["width"].toDouble(), sheet.ColumnWidth(column), 1.0 / 14 + 1e-9) << column;
    EXPECT_EQ(read["hidden"].toBool(), sheet.ColumnWidth(column) == 0.0) << column;
  }

  // A row as high as the sheet's default row needs no height of its own in the file.
  const double defaultHeight = readBack["defaultRowHeight"].toDouble();
  std::map<int, double> heights;
  const QJsonObject rowHeights = readBack["rowHeights"].toObject();
  for (auto it = rowHeights.begin(); it != rowHeights.end(); ++it) {
    heights[it.key().toInt()] = it.value().toDouble();
  }
  std::map<int, double> expectedHeights;
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    const auto height = sheet.RowHeight(row);
    if (height && *height != defaultHeight) expectedHeights[row] = *height;
  }
  EXPECT_EQ(heights, expectedHeights);

  std::vector<int> breaks;
  for (const QJsonValue& row : readBack["pageBreaks"].toArray()) breaks.push_back(row.toInt());
  EXPECT_EQ(breaks, sheet.PageBreaks());

  // A merged range reads back as its first cell; the reader leaves out the cells it covers.
  QJsonArray merges;
  for (const MergedCells& merge : sheet.Merges()) {
    merges.append(QJsonArray{merge.row, merge.firstColumn, merge.row, merge.lastColumn});
  }
  EXPECT_EQ(readBack["merged"].toArray(), merges);

  int expectedCells = 0;
  for (const MemoryRow& row : sheet.Rows()) expectedCells += static_cast<int>(row.cells.size());
  const QJsonArray cells = readBack["cells"].toArray();
  EXPECT_EQ(cells.size(), expectedCells);
  for (const QJsonValue& value : cells) {
    const QJsonObject cell = value.toObject();
    const int row = cell["row"].toInt();
    const int column = cell["column"].toInt();
    ASSERT_TRUE(sheet.HasCell(row, column)) << "unexpected cell " << row << "," << column;
    const CellStyle style = sheet.StyleAt(row, column);
    const std::string where = std::to_string(row) + "," + std::to_string(column);
    EXPECT_EQ(Str(cell["text"]), sheet.CellText(row, column)) << where;
    if (!sheet.CellText(row, column).empty()) {
      EXPECT_EQ(Str(cell["type"]), "s") << where;
    }
    EXPECT_EQ(Str(cell["numberFormat"]), style.textFormat ? "@" : "General") << where;
    EXPECT_EQ(cell["bold"].toBool(), style.font.bold) << where;
    EXPECT_EQ(cell["italic"].toBool(), style.font.italic) << where;
    EXPECT_DOUBLE_EQ(cell["size"].toDouble(), style.font.size) << where;
    EXPECT_EQ(Str(cell["alignment"]), AlignmentName(style.alignment)) << where;
    const auto rule = [](bool drawn) { return drawn ? "thin" : ""; };
    EXPECT_EQ(Str(cell["topBorder"]), rule(style.topBorder || style.box)) << where;
    EXPECT_EQ(Str(cell["leftBorder"]), rule(style.leftBorder || style.box)) << where;
    EXPECT_EQ(Str(cell["bottomBorder"]), rule(style.box)) << where;
    EXPECT_EQ(Str(cell["rightBorder"]), rule(style.box)) << where;
  }
}

// Every sheet of the workbook in memory, in its order and with its name, and nothing more.
void ExpectFileMatchesWorkbook(const QJsonObject& file, const MemoryWorkbook& workbook) {
  QJsonArray names;
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    names.append(QString::fromStdString(workbook.SheetAt(i).Name()));
  }
  EXPECT_EQ(file["sheets"].toArray(), names);
  ASSERT_EQ(file["worksheets"].toArray().size(), workbook.SheetCount());
  for (int i = 0; i < workbook.SheetCount(); ++i) {
    SCOPED_TRACE("sheet " + workbook.SheetAt(i).Name());
    ExpectFileSheetMatches(SheetOf(file, i), workbook.SheetAt(i));
  }
}

class WorkbookRoundTrip : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }
  QStringList FolderEntries() const {
    return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir m_folder;
};

TEST_F(WorkbookRoundTrip, TwoNumberFormsReadBackWithHiddenColumnsAndPageBreaks) {
  WorksheetSettings settings = Settings(2, 4, true);
  settings.blankMode = BlankMode::Random;
  std::vector<tandrel::Exercise> table;
  for (int i = 0; i < 9; ++i) {
    table.push_back(TwoNumbers("12", kPlus, "_", "15"));
    table.push_back(TwoNumbers("_", kMinus, "4", "5"));
    table.push_back(TwoNumbers("23", kDivide, "3", "_"));
    table.push_back(TwoNumbers("6", kTimes, "7", "_"));
  }
  WrittenWorkbook written(Worksheet(settings, table));
  const QString path = PathOf("题目列表20111006090503.XLSX");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());

  // The parts a reader of the printed page sees, stated outright.
  EXPECT_EQ(file["sheets"].toArray(), QJsonArray{"题目列表"});
  const QJsonObject sheet = SheetOf(file, 0);
  EXPECT_TRUE(Str(sheet["leftHeader"]).starts_with("姓名：")) << Str(sheet["leftHeader"]);
  EXPECT_EQ(Str(sheet["centerFooter"]), RatingLine());
  // One page wide, however many columns; the page numbers and the lines to write on stay
  // field codes of the footer and header.
  EXPECT_EQ(sheet["fitToPages"], (QJsonArray{1, 0}));
  EXPECT_EQ(Str(sheet["rightFooter"]), "第 &P 页 / 共 &N 页");
  EXPECT_TRUE(Str(sheet["leftHeader"]).starts_with("姓名：&U              &U  日期：&U"))
      << Str(sheet["leftHeader"]);
  EXPECT_DOUBLE_EQ(sheet["marginsInches"].toObject()["header"].toDouble(), 0.0);
  const QJsonObject columns = sheet["columns"].toObject();
  for (const char* hidden : {"5", "6", "14", "15", "23", "24", "32", "33"}) {
    EXPECT_TRUE(columns[hidden].toObject()["hidden"].toBool()) << hidden;
  }
  EXPECT_FALSE(columns["7"].toObject()["hidden"].toBool());
  EXPECT_EQ(sheet["pageBreaks"].toArray(), (QJsonArray{34}));
  EXPECT_FALSE(sheet["rowHeights"].toObject().contains("1"));
  EXPECT_EQ(sheet["defaultRowHeight"].toDouble(), 15.0);
  EXPECT_EQ(sheet["rowHeights"].toObject()["2"].toDouble(), 26.0);
}

// Written calculations read back one digit to a cell under their lines, on the exercise's
// visible columns, the units in its last: given digits as text, "_" for a boxed cell to write
// in; a long division's dividend under the bracket's top edge, its left edge at the dividend.
TEST_F(WorkbookRoundTrip, WrittenCalculationsReadBackDigitByDigit) {
  std::vector<tandrel::Exercise> table{
      TwoNumbers("47", kPlus, "38", "_"), TwoNumbers("23", kTimes, "45", "_"),
      TwoNumbers("84", kDivide, "4", "_"), TwoNumbers("23", kDivide, "3", "_")};
  GeneratedWorksheet worksheet = Worksheet(Settings(2, 4, false), table);
  for (tandrel::Exercise& exercise : worksheet.exercises) exercise.form = PracticeForm::Written;
  WrittenWorkbook written(worksheet);
  const QString path = PathOf("written.xlsx");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);
  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());

  std::map<std::pair<int, int>, QJsonObject> cells;
  for (const QJsonValue& value : SheetOf(file, 0)["cells"].toArray()) {
    const QJsonObject cell = value.toObject();
    cells[{cell["row"].toInt(), cell["column"].toInt()}] = cell;
  }
  const auto picture = [&](int row, int base) {
    std::string line;
    for (const int column : {1, 2, 3, 4, 7, 8, 9}) {
      const QJsonObject cell = cells[{row, base + column}];
      const std::string text = Str(cell["text"]);
      const Sign sign = SignOfText(text);
      if (sign != Sign::None) {
        line += " +-x/"[static_cast<int>(sign)];
      } else if (!text.empty()) {
        line += text;
      } else {
        line +=
            Str(cell["bottomBorder"]) == "thin" && Str(cell["rightBorder"]) == "thin" ? '_' : ' ';
      }
    }
    return line;
  };
  // Row 1 keeps the page's top apart, row 2 holds the lines, the grids start in row 3.
  const std::vector<std::vector<std::string>> expected{
      {"     47", "    +38", "       ", "    ___", "       ", "       "},
      {"     23", "    x45", "    ___", "   ___ ", "   ____", "       "},
      {"     __", "    484", "       ", "       ", "       ", "       "},
      {"     __", "    323", "       ", "       ", "       ", "       "}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const int base = static_cast<int>(k) * kCellsPerProblem;
    std::vector<std::string> read;
    for (int row = 3; row < 3 + 6; ++row) read.push_back(picture(row, base));
    EXPECT_EQ(read, expected[k]) << "exercise " << k + 1;
  }
  for (const int column : {8, 9}) {  // the dividend 84 of the third exercise
    EXPECT_EQ(Str(cells[{4, 2 * kCellsPerProblem + column}]["topBorder"]), "thin");
  }
  EXPECT_EQ(Str(cells[{4, 2 * kCellsPerProblem + 8}]["leftBorder"]), "thin");
  EXPECT_EQ(Str(cells[{4, 2 * kCellsPerProblem + 7}]["leftBorder"]), "");
  // The rule under 23 × 45: the top edge of the row below, over the cell left of the first
  // partial product too.
  EXPECT_EQ(Str(cells[{5, kCellsPerProblem + 4}]["topBorder"]), "thin");
  EXPECT_EQ(Str(cells[{5, kCellsPerProblem + 4}]["bottomBorder"]), "");
  // 23 ÷ 3 asks for quotient and remainder on its line.
  EXPECT_EQ(Str(cells[{2, 3 * kCellsPerProblem + 8}]["text"]), kRemainderBlanks);
}

// A sheet of sections with its answer key: the merged headings, the sheet number and every
// cell read back as written.
TEST_F(WorkbookRoundTrip, SectionedSheetReadsBackWithMergedHeadings) {
  sections::SectionedSheet sheet = test_support::SheetOf(test_support::ThreeSections(), 11);
  sheet.answers = true;
  MemoryWorkbook workbook;
  sections::WriteWorkbookSheet(sheet, workbook);
  const QString path = PathOf("sections.xlsx");
  ASSERT_EQ(sections::SaveWorkbookSheet(sheet, path), std::nullopt);

  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, workbook);
  EXPECT_EQ(file["sheets"].toArray(), (QJsonArray{"题目列表", "答案"}));
  for (int index : {0, 1}) {
    const QJsonObject read = SheetOf(file, index);
    EXPECT_EQ(read["merged"].toArray().size(), 3);
    EXPECT_TRUE(Str(read["leftHeader"]).ends_with("\n卷号 K7M3Q9TX")) << Str(read["leftHeader"]);
  }
  const QJsonArray first = SheetOf(file, 0)["merged"].toArray()[0].toArray();
  EXPECT_EQ(first, (QJsonArray{2, 1, 2, 36}));
}

TEST_F(WorkbookRoundTrip, ThreeNumberRowsReadBack) {
  WorksheetSettings settings = Settings(3, 3, false);
  settings.mixed = true;
  WrittenWorkbook written(
      Worksheet(settings, Repeated(ThreeNumbers("2", kPlus, "3", kTimes, "4", "_"), 80)));
  const QString path = PathOf("rows.XLSX");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());
  EXPECT_EQ(SheetOf(file, 0)["pageBreaks"].toArray(), (QJsonArray{27}));
}

// The answer key is a second sheet "答案"; the worksheet before it reads back as it does
// without answers.
TEST_F(WorkbookRoundTrip, AnswerSheetReadsBackBehindTheUnchangedWorksheet) {
  WorksheetSettings settings = Settings(3, 2, true);
  settings.mixed = true;
  settings.blankMode = BlankMode::Random;
  std::vector<tandrel::Exercise> table;
  for (int i = 0; i < 9; ++i) {
    table.push_back(ThreeNumbers("2", kPlus, "_", kTimes, "4", "14"));  // answer 3
    table.push_back(ThreeNumbers("9", kMinus, "2", kTimes, "3", "_"));  // answer 3
  }
  GeneratedWorksheet worksheet = Worksheet(settings, table);
  const QString plainPath = PathOf("plain.XLSX");
  ASSERT_EQ(WrittenWorkbook(worksheet).writer().Save(plainPath), std::nullopt);
  worksheet.settings.answers = true;
  WrittenWorkbook written(worksheet);
  const QString path = PathOf("answers.XLSX");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());
  EXPECT_EQ(file["sheets"].toArray(), (QJsonArray{"题目列表", "答案"}));
  EXPECT_EQ(SheetOf(file, 0), SheetOf(ReadBack(plainPath), 0));

  // Two worksheet pages, the first of five rows (the mixed exercises' forms take seven rows
  // each): a heading over each page's answers.
  const QJsonObject answerSheet = SheetOf(file, 1);
  EXPECT_TRUE(Str(answerSheet["leftHeader"]).starts_with("答案\n【说明："));
  std::map<std::pair<int, int>, QJsonObject> cells;
  for (const QJsonValue& cell : answerSheet["cells"].toArray()) {
    cells[{cell["row"].toInt(), cell["column"].toInt()}] = cell.toObject();
  }
  EXPECT_EQ(Str(cells[{2, 1}]["text"]), "【第 1 页】");
  EXPECT_EQ(Str(cells[{3, 1}]["text"]), " 1. ");
  const QJsonObject filled = cells[{3, 4}];
  const QJsonObject given = cells[{3, 2}];
  EXPECT_EQ(Str(filled["text"]), "3");
  EXPECT_TRUE(filled["bold"].toBool());
  EXPECT_EQ(Str(filled["numberFormat"]), "@");
  EXPECT_EQ(Str(given["text"]), "2");
  EXPECT_FALSE(given["bold"].toBool());
  EXPECT_EQ(Str(cells[{8, 1}]["text"]), "【第 2 页】");
  EXPECT_EQ(Str(cells[{9, 1}]["text"]), " 1. ");
}

using CellTexts = std::map<std::pair<int, int>, std::string>;

CellTexts TextsOf(const QJsonObject& sheet) {
  CellTexts texts;
  for (const QJsonValue& cell : sheet["cells"].toArray()) {
    texts[{cell["row"].toInt(), cell["column"].toInt()}] = Str(cell["text"]);
  }
  return texts;
}

// The text at a cell, "" for a cell the sheet does not have.
std::string At(const CellTexts& texts, int row, int column) {
  const auto found = texts.find({row, column});
  return found == texts.end() ? std::string() : found->second;
}

// Step lines take one row per step under their exercise's row, "＝" in the first number's
// column; the line itself ends without "=" and result. A blank number keeps the row form. The
// answer sheet writes the worked steps in the same rows.
TEST_F(WorkbookRoundTrip, StepLinesReadBackUnderTheirExercises) {
  WorksheetSettings settings = Settings(3, 3, false);
  settings.answers = true;
  std::vector<tandrel::Exercise> table;
  for (int i = 0; i < 10; ++i) {
    table.push_back(ThreeNumbers("(36", kPlus, "12)", kTimes, "2", "_"));
    table.push_back(ThreeNumbers("5", kPlus, "_", kTimes, "4", "17"));
    table.push_back(TwoNumbers("95", kDivide, "4", "_"));
  }
  GeneratedWorksheet worksheet = Worksheet(settings, table);
  for (tandrel::Exercise& exercise : worksheet.exercises) exercise.form = PracticeForm::StepLines;
  WrittenWorkbook written(worksheet);
  const QString path = PathOf("steps.XLSX");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());
  // A spacer row and eight blocks of an exercise row and two step lines fill a page; the next
  // page opens with its spacer row 26.
  EXPECT_EQ(SheetOf(file, 0)["pageBreaks"].toArray(), (QJsonArray{26}));

  const CellTexts sheet = TextsOf(SheetOf(file, 0));
  const CellTexts answers = TextsOf(SheetOf(file, 1));
  const int second = 1 + kCellsPerProblem;  // the second exercise's first column
  const int third = 1 + 2 * kCellsPerProblem;
  for (const int row : {2, 5, 23, 27}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(At(sheet, row, 2), "(36");
    EXPECT_EQ(At(sheet, row, 4), "12)");
    EXPECT_EQ(At(sheet, row, 7), "");
    EXPECT_EQ(At(sheet, row, 8), "");
    EXPECT_EQ(At(sheet, row + 1, 2), "＝");
    EXPECT_EQ(At(sheet, row + 2, 2), "＝");
    EXPECT_EQ(At(sheet, row, second + 3), kWorkbookBlank);
    EXPECT_EQ(At(sheet, row, second + 6), "=");
    EXPECT_EQ(At(sheet, row + 1, second + 1), "");
    EXPECT_EQ(At(sheet, row, third + 1), "95");
    EXPECT_EQ(At(sheet, row + 1, third + 1), "＝");
    EXPECT_EQ(At(sheet, row + 2, third + 1), "");
  }
  // The answer sheet numbers per worksheet page: its first block, rows 3 to 5, follows the
  // page's heading.
  EXPECT_EQ(At(answers, 2, 1), "【第 1 页】");
  EXPECT_EQ(At(answers, 3, 2), "(36");
  EXPECT_EQ(At(answers, 4, 2), "＝48×2");
  EXPECT_EQ(At(answers, 5, 2), "＝96");
  EXPECT_EQ(At(answers, 3, second + 3), "3");
  EXPECT_EQ(At(answers, 4, second + 1), "");
  EXPECT_EQ(At(answers, 4, third + 1), "＝23...3");
  EXPECT_EQ(At(answers, 5, third + 1), "");
}

// The row and first column of the exercise labelled `label`; {0, 0} when there is none.
std::pair<int, int> LabelAt(const CellTexts& texts, const std::string& label) {
  for (const auto& [place, text] : texts) {
    if (text == label) return place;
  }
  return {0, 0};
}

// A comparison: the circle in the "=" column and the right-hand side in the result's on the
// worksheet; the answer sheet puts the relation, in bold, where the circle was.
TEST_F(WorkbookRoundTrip, ComparisonsShowTheCircleAndTheKeyTheRelation) {
  WrittenWorkbook written(test_support::ComparisonSheet(ExportKind::Workbook, true));
  const QString path = PathOf("compare.XLSX");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);
  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());
  const CellTexts sheet = TextsOf(SheetOf(file, 0));
  std::map<std::pair<int, int>, QJsonObject> answers;
  for (const QJsonValue& cell : SheetOf(file, 1)["cells"].toArray()) {
    answers[{cell["row"].toInt(), cell["column"].toInt()}] = cell.toObject();
  }
  CellTexts answerTexts;
  for (const auto& [place, cell] : answers) answerTexts[place] = Str(cell["text"]);
  struct Case {
    const char* left;
    const char* right;
    const char* relation;
  };
  const std::vector<Case> cases{{"9", "15", "＜"},
                                {"13", "7", "＞"},
                                {"8", "15", "＝"},
                                {"36", "7×1", "＜"},
                                {"4", "3×8", "＝"}};
  const int equals = kEquals + 2 - kNumberColumn;  // from the label's column
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string label = ExerciseNumberText(static_cast<int>(i) + 1, 5);
    const auto [row, column] = LabelAt(sheet, label);
    ASSERT_GT(row, 0);
    EXPECT_EQ(At(sheet, row, column + 1), cases[i].left);
    EXPECT_EQ(At(sheet, row, column + equals), "○");
    EXPECT_EQ(At(sheet, row, column + equals + 1), cases[i].right);
    const auto [answerRow, answerColumn] = LabelAt(answerTexts, label);
    ASSERT_GT(answerRow, 0);
    const QJsonObject relation = answers[{answerRow, answerColumn + equals}];
    EXPECT_EQ(Str(relation["text"]), cases[i].relation);
    EXPECT_TRUE(relation["bold"].toBool());
    EXPECT_EQ(At(answerTexts, answerRow, answerColumn + equals + 1), cases[i].right);
  }
}

// Fractions, a mixed number, decimals with their places, a ratio and a percentage read back as
// text cells as written, the rounded product behind "≈"; the answer sheet holds each answer.
TEST_F(WorkbookRoundTrip, ExactNumbersReadBackAsWritten) {
  WrittenWorkbook written(test_support::ExactSheet(ExportKind::Workbook, 3, true));
  const QString path = PathOf("exact.XLSX");
  ASSERT_EQ(written.writer().Save(path), std::nullopt);
  const QJsonObject file = ReadBack(path);
  ExpectFileMatchesWorkbook(file, written.workbook());
  const CellTexts sheet = TextsOf(SheetOf(file, 0));
  const CellTexts answers = TextsOf(SheetOf(file, 1));
  struct Case {
    const char* first;
    const char* sign;
    const char* second;
    const char* equals;
    const char* answer;
  };
  const std::vector<Case> cases{
      {"3/4", "＋", "1/6", "=", "11/12"},  {"1又1/2", "×", "2/3", "=", "1"},
      {"7.2", "÷", "0.8", "=", "9"},       {"2.35", "×", "1.6", "≈", "3.8"},
      {"12", "∶", "18", "=", "2∶3"},       {"0.25", "", "", "=", "25%"},
      {"5/6", "＋", "8/3", "=", "3又1/2"}, {"10", "÷", "3", "=", "3.333…"},
      {"4.50", "－", "1.25", "=", "3.25"}};
  const int equals = kEquals + 2 - kNumberColumn;  // from the label's column
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string label = ExerciseNumberText(static_cast<int>(i) + 1, 9);
    const auto [row, column] = LabelAt(sheet, label);
    ASSERT_GT(row, 0);
    EXPECT_EQ(At(sheet, row, column + 1), cases[i].first);
    EXPECT_EQ(At(sheet, row, column + 2), cases[i].sign);
    EXPECT_EQ(At(sheet, row, column + 3), cases[i].second);
    EXPECT_EQ(At(sheet, row, column + equals), cases[i].equals);
    const auto [answerRow, answerColumn] = LabelAt(answers, label);
    ASSERT_GT(answerRow, 0);
    EXPECT_EQ(At(answers, answerRow, answerColumn + equals + 1), cases[i].answer);
  }
}

TEST_F(WorkbookRoundTrip, SameWorksheetGivesTheSameBytesWithAFixedCreationDate) {
  WrittenWorkbook written(
      Worksheet(Settings(2, 4, true), Repeated(TwoNumbers("1", kPlus, "2", "_"), 12)));
  const QString first = PathOf("first.XLSX");
  const QString second = PathOf("second.XLSX");
  ASSERT_EQ(written.writer().Save(first), std::nullopt);
  ASSERT_EQ(written.writer().Save(second), std::nullopt);

  EXPECT_FALSE(ReadBytes(first).isEmpty());
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
  EXPECT_EQ(Str(ReadBack(first)["created"]), "2000-01-01T00:00:00");
}

TEST_F(WorkbookRoundTrip, ReplacesAnOlderFileOfTheSameName) {
  const QString path = PathOf("same.XLSX");
  {
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older worksheet");
  }
  WrittenWorkbook written(
      Worksheet(Settings(2, 4, false), Repeated(TwoNumbers("1", kPlus, "2", "_"), 3)));
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  EXPECT_TRUE(ReadBytes(path).startsWith("PK"));
  EXPECT_EQ(FolderEntries(), QStringList{"same.XLSX"});
  EXPECT_EQ(SheetOf(ReadBack(path), 0)["cells"].toArray().size(), 3 * 8);
}

// The export run picks this writer for a workbook worksheet.
TEST_F(WorkbookRoundTrip, ExportRunWritesTheWorkbook) {
  test_support::FailingDialogs dialogs;
  NullProgress progress;
  const GeneratedWorksheet worksheet =
      Worksheet(Settings(2, 4, true), Repeated(TwoNumbers("1", kPlus, "2", "_"), 5));
  const QString path = PathOf("run.XLSX");

  ASSERT_TRUE(RunExport(worksheet, path, dialogs, progress));

  ExpectFileMatchesWorkbook(ReadBack(path), WrittenWorkbook(worksheet).workbook());
}

TEST_F(WorkbookRoundTrip, MissingFolderIsReportedAndNothingIsWritten) {
  const QString path = PathOf("missing/sheet.XLSX");
  WrittenWorkbook written(
      Worksheet(Settings(2, 4, false), Repeated(TwoNumbers("1", kPlus, "2", "_"), 3)));

  const std::optional<std::string> failure = written.writer().Save(path);

  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->rfind("文件夹不存在：", 0), 0u) << *failure;
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(FolderEntries().isEmpty());
}

// The library refuses a header longer than 255 characters; the refusal must surface in the
// reason and leave the older file and the folder as they were.
TEST_F(WorkbookRoundTrip, LibraryRefusalKeepsTheOlderFileAndLeavesNoPartialFile) {
  const QString path = PathOf("kept.XLSX");
  {
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older worksheet");
  }
  GeneratedWorksheet worksheet =
      Worksheet(Settings(2, 4, false), Repeated(TwoNumbers("1", kPlus, "2", "_"), 3));
  worksheet.descriptionText = std::string(300, 'x');
  WrittenWorkbook written(worksheet);

  const std::optional<std::string> failure = written.writer().Save(path);

  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->starts_with("写入工作簿时出错：")) << *failure;
  EXPECT_GT(failure->size(), std::string("写入工作簿时出错：").size()) << *failure;
  EXPECT_EQ(ReadBytes(path), "older worksheet");
  EXPECT_EQ(FolderEntries(), QStringList{"kept.XLSX"});
}

}  // namespace
}  // namespace tandrel
