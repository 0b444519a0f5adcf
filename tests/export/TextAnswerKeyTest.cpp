// The text file's answer key on worksheets drawn by the real generator.
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AnswerKeyCheck.h"
#include "export/ExportRun.h"
#include "support/FailingDialogs.h"
#include "support/Files.h"
#include "support/WorksheetFixture.h"

namespace tandrel {
namespace {

// Exports through RunExport into a temporary folder and reads the bytes back before the folder is
// removed on return.
QByteArray Written(const GeneratedWorksheet& sheet) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("题目列表.TXT"));
  test_support::FailingDialogs dialogs;
  NullProgress progress;
  EXPECT_TRUE(RunExport(sheet, path, dialogs, progress));
  return test_support::ReadBytes(path);
}

struct NumberedCell {
  int number = 0;
  // Filled in by Cells, which cuts each cell's text and strips its spaces.
  QString text;  // the exercise, blanks removed
};

// A row's cells: each starts with its number and ". " after the start or a blank; inside a
// cell no digit is followed by ". ".
std::vector<NumberedCell> Cells(const QString& row) {
  // A number counts as a cell start only at the row start or after whitespace, so digits inside an
  // exercise such as "12. " do not start a cell unless a blank comes before them.
  static const QRegularExpression start(QStringLiteral("(?:^|(?<=\\s))(\\d+)\\. "));
  std::vector<NumberedCell> cells;
  QRegularExpressionMatchIterator matches = start.globalMatch(row);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (!cells.empty()) {
      QString& previous = cells.back().text;
      previous = previous.left(match.capturedStart() - (row.size() - previous.size()));
    }
    cells.push_back({match.captured(1).toInt(), row.mid(match.capturedEnd())});
  }
  for (NumberedCell& cell : cells) cell.text.remove(u' ');
  return cells;
}

// "23÷【3】=7...2" as fields 0 to 6 and the field of the marked value; -1 when the cell does
// not read as an exercise with exactly one marked value.
int ReadCell(const QString& text, int operandCount, answerkey::ShownFields& fields) {
  // The three alternatives are a marked value in 【】, a number that may contain dots or stars (so
  // "7...2" is one token), and a sign.
  static const QRegularExpression part(QStringLiteral("【([^】]*)】|([0-9.*]+)|([＋－×÷=])"));
  const std::vector<int> order =
      operandCount == 2 ? std::vector<int>{0, 1, 2, 5, 6} : std::vector<int>{0, 1, 2, 3, 4, 5, 6};
  fields = {};
  int marked = -1;
  std::size_t next = 0;
  qsizetype at = 0;
  QRegularExpressionMatchIterator parts = part.globalMatch(text);
  while (parts.hasNext()) {
    const QRegularExpressionMatch match = parts.next();
    // The tokens must follow each other with nothing between them, so any unmatched character
    // makes the cell unreadable. A token beyond the expected count also rejects it.
    if (match.capturedStart() != at || next == order.size()) return -1;
    at = match.capturedEnd();
    const int field = order[next++];
    const bool isMarked = match.capturedStart(1) >= 0;
    if (isMarked && marked >= 0) return -1;
    if (isMarked) marked = field;
    fields[static_cast<std::size_t>(field)] =
        match.captured().remove(u'【').remove(u'】').toStdString();
  }
  // Text left over, or fewer tokens than expected, also rejects the cell.
  return at == text.size() && next == order.size() ? marked : -1;
}

TEST(TextAnswerKey, FillsEveryBlankWithItsAnswerAfterTheUnchangedWorksheet) {
  std::set<int> markedFields;
  bool sawRemainder = false;
  bool sawProductAdded = false;
  for (const answerkey::GeneratedCase& c :
       answerkey::GeneratedCases(ExportKind::Text, 4, /*vertical=*/true)) {
    SCOPED_TRACE(c.name);
    const GeneratedWorksheet& sheet = c.worksheet;
    // The same sheet without answers must give exactly the start of the answered file, which
    // proves the key only adds to it.
    GeneratedWorksheet withoutAnswers = sheet;
    withoutAnswers.settings.answers = false;
    const QByteArray worksheetOnly = Written(withoutAnswers);
    const QByteArray withKey = Written(sheet);
    ASSERT_TRUE(withKey.startsWith(worksheetOnly)) << "the worksheet before the key changed";

    const std::vector<std::string> lines =
        test_support::GbkLines(withKey.mid(worksheetOnly.size()));
    const int count = sheet.settings.problemCount;
    const int perRow = sheet.settings.perRow;
    // The row count is rounded up. For example, 23 exercises at 4 per row give (23+3)/4 = 6 rows,
    // and the last row holds 23 - 20 = 3 cells.
    const int rows = (count + perRow - 1) / perRow;
    // The key consists of four heading lines, one line per row, and the empty string left after
    // the last CR LF.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(4 + rows + 1));
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"", "", "     答案", ""}));
    EXPECT_EQ(lines.back(), "");  // the last row ends with CR LF

    // Numbers run on across rows, so each cell checks against the exercise at index expectedNumber
    // - 1.
    int expectedNumber = 1;
    for (int r = 0; r < rows; ++r) {
      const QString row = QString::fromStdString(lines[static_cast<std::size_t>(4 + r)]);
      const std::vector<NumberedCell> cells = Cells(row);
      ASSERT_EQ(static_cast<int>(cells.size()), std::min(perRow, count - r * perRow))
          << row.toStdString();
      for (const NumberedCell& cell : cells) {
        ASSERT_EQ(cell.number, expectedNumber) << row.toStdString();
        answerkey::ShownFields fields;
        const int marked = ReadCell(cell.text, sheet.settings.operandCount, fields);
        ASSERT_GE(marked, 0) << cell.text.toStdString();
        answerkey::ExpectAnsweredExercise(sheet, expectedNumber - 1, fields, marked);
        ++expectedNumber;
        markedFields.insert(marked);
        // Coverage flags: a result blank that holds a remainder, and a sum whose second operation
        // is a product.
        sawRemainder |= marked == kResult && fields[kResult].find("...") != std::string::npos;
        sawProductAdded |= fields[kFirstSign] == kPlus && fields[kSecondSign] == kTimes;
      }
    }
  }
  // The cases reach every place of the blank, remainders and mixed exercises.
  EXPECT_EQ(markedFields, (std::set<int>{kFirstNumber, kSecondNumber, kThirdNumber, kResult}));
  EXPECT_TRUE(sawRemainder);
  EXPECT_TRUE(sawProductAdded);
}

}  // namespace
}  // namespace tandrel
