/*
 * Checks SaveTextSheet and TextAnswerKey on a two-section text sheet: nine first-blank sums and
 * three divisions with remainders in column form. Written saves a sheet to a temporary folder and
 * returns its bytes. The tests compare the output with a hand-checked fixture, check per-section
 * numbering widths, check that the answer key comes last after a blank line, and check the reasons
 * given when saving fails.
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/SheetWriters.h"
#include "support/Files.h"
#include "support/WorksheetFixture.h"

namespace tandrel::sections {
namespace {

using test_support::Blank;
using test_support::Two;

// Nine sums with the first number left blank, four to a row.
GeneratedWorksheet NineSums() {
  const std::vector<test_support::Exercise> exercises = test_support::NineFirstBlankSums();
  return test_support::Worksheet(
      ExportKind::Text,
      {.answers = true, .description = "二个数运算：加法(20以内无进位加法),第一填空"}, exercises);
}

// Three divisions with remainders, set out again as column calculations.
GeneratedWorksheet ThreeDivisions() {
  return test_support::Worksheet(
      ExportKind::Text,
      {.perRow = 3,
       .vertical = true,
       .answers = true,
       .description = "二个数运算：除法(2位数除以1位数,有余数),随机填空"},
      {Two("23", kDivide, "3", "7...2", Blank::Second),
       Two("95", kDivide, "4", "23...3", Blank::Result),
       Two("50", kDivide, "8", "6...2", Blank::First)});
}

SectionedSheet TwoSections(Numbering numbering) {
  SectionedSheet sheet;
  sheet.sheetNumber = "7KQ2M9XD";
  sheet.exportKind = ExportKind::Text;
  sheet.answers = true;
  sheet.numbering = numbering;
  sheet.sections = {{"一、口算", NineSums(), 1},
                    {"二、竖式", ThreeDivisions(), numbering == Numbering::Continuous ? 10 : 1}};
  return sheet;
}

QByteArray Written(const SectionedSheet& sheet) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("卷.TXT"));
  EXPECT_EQ(SaveTextSheet(sheet, path), std::nullopt);
  return test_support::ReadBytes(path);
}

TEST(TextSheet, TwoSectionsMatchTheHandCheckedFileByteForByte) {
  const QByteArray expected =
      test_support::ReadBytes(QStringLiteral(TANDREL_TEXT_FIXTURES "/two-sections-answers.txt"));
  ASSERT_FALSE(expected.isEmpty());
  const QByteArray written = Written(TwoSections(Numbering::Continuous));
  // Comparing lines first gives a readable difference before the exact byte check.
  EXPECT_EQ(test_support::GbkLines(written), test_support::GbkLines(expected));
  EXPECT_TRUE(written == expected);
}

TEST(TextSheet, NumbersRestartPerSectionAndTakeTheWidthOfTheLargest) {
  const std::vector<std::string> lines =
      test_support::GbkLines(Written(TwoSections(Numbering::PerSection)));
  // No number reaches 10: one digit, and each section starts at 1.
  int firstExercises = 0;
  for (const std::string& line : lines) {
    if (line.starts_with("1. ")) ++firstExercises;
    // A leading space would mean the numbers were padded to a two-digit width.
    EXPECT_FALSE(line.starts_with(" 1. ")) << line;
  }
  EXPECT_EQ(firstExercises, 4);  // two sections, on the sheet and in the answer key
}

TEST(TextSheet, TheAnswerKeyEndsTheFileAndStandsAlone) {
  const SectionedSheet sheet = TwoSections(Numbering::Continuous);
  QStringEncoder toGbk("GBK");
  const QByteArray key = toGbk.encode(TextAnswerKey(sheet));
  const QByteArray written = Written(sheet);
  const QByteArray title = toGbk.encode(QStringLiteral("     答案    卷号：7KQ2M9XD\r\n"));
  EXPECT_TRUE(key.startsWith(title));
  EXPECT_TRUE(written.endsWith("\r\n\r\n" + key));
  // Without answers the file stops at the rating line.
  SectionedSheet withoutAnswers = sheet;
  withoutAnswers.answers = false;
  const QByteArray plain = Written(withoutAnswers);
  // The answered file is the plain file followed by four bytes, two CR LF pairs, and then the key.
  EXPECT_EQ(plain, written.left(written.size() - key.size() - 4));
}

TEST(TextSheet, ReportsWhyItCouldNotWrite) {
  SectionedSheet sheet = TwoSections(Numbering::Continuous);
  QTemporaryDir folder;
  // Saving to a path that is a folder must return a reason and not quietly succeed.
  EXPECT_NE(SaveTextSheet(sheet, folder.path()), std::nullopt);  // a folder
  sheet.sections[0].heading = "一、口算 \U0001F600";
  const std::optional<std::string> notGbk = SaveTextSheet(sheet, folder.filePath("a.txt"));
  ASSERT_NE(notGbk, std::nullopt);
  EXPECT_NE(notGbk->find("GBK"), std::string::npos);
  // A heading with a character GBK cannot encode is refused before the file is created.
  EXPECT_FALSE(QFile::exists(folder.filePath("a.txt")));
}

}  // namespace
}  // namespace tandrel::sections
