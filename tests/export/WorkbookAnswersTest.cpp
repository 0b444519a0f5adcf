// The answer sheet of the workbook, and the proof that a workbook without answers keeps the
// bytes it had before the answer sheet existed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "export/WorkbookFixtures.h"

namespace tandrel {
namespace {

using testing::Settings;
using testing::ThreeNumbers;
using testing::TwoNumbers;
using testing::Worksheet;
using testing::WrittenWorkbook;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Three numbers with vertical forms over two pages: every blank place, mixed exercises that
// are reordered in their forms and one that is not, numbers restarting on the second page.
GeneratedWorksheet ThreeNumberForms() {
  WorksheetSettings settings = Settings(3, 3, true);
  settings.mixed = true;
  settings.blankMode = BlankMode::Random;
  ProblemTable table;
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 2);
    table.push_back(ThreeNumbers("_", kPlus, n, kTimes, "3", std::to_string(5 + 3 * (i + 2))));
    table.push_back(ThreeNumbers("20", kMinus, "_", kTimes, "2", std::to_string(20 - 2 * (i + 2))));
    table.push_back(ThreeNumbers("4", kPlus, "12", kDivide, "_", std::to_string(4 + 12 / 2)));
    table.push_back(ThreeNumbers(n, kTimes, "3", kPlus, "5", "_"));
  }
  GeneratedWorksheet worksheet = Worksheet(settings, table);
  worksheet.descriptionText =
      "三个数混合运算：加法(20以内无进位加法)、减法(20以内无退位减法)、乘法、除法,随机填空";
  return worksheet;
}

// Two numbers in plain rows over two pages, numbered through, with remainders.
GeneratedWorksheet TwoNumberRows() {
  WorksheetSettings settings = Settings(2, 4, false);
  settings.blankMode = BlankMode::First;
  settings.renumberPerPage = false;
  ProblemTable table;
  for (int i = 0; i < 110; ++i) {
    const int divisor = i % 8 + 2;
    const int dividend = 10 + i;
    table.push_back(TwoNumbers(
        "_", kDivide, std::to_string(divisor),
        std::to_string(dividend / divisor) + "..." + std::to_string(dividend % divisor)));
  }
  GeneratedWorksheet worksheet = Worksheet(settings, table);
  worksheet.descriptionText = "二个数运算：除法(2位数除以1位数,有余数),第一填空";
  return worksheet;
}

struct UnchangedCase {
  const char* name;
  const char* fixture;
  GeneratedWorksheet (*worksheet)();
};

void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }

class WorkbookWithoutAnswers : public ::testing::TestWithParam<UnchangedCase> {};

// The fixtures were saved by the workbook writer as it was before answer keys existed.
TEST_P(WorkbookWithoutAnswers, KeepsTheBytesOfTheWorkbookBeforeAnswerKeys) {
  const UnchangedCase& c = GetParam();
  const QString fixture = QStringLiteral(TANDREL_WORKBOOK_FIXTURES "/") + c.fixture;
  QTemporaryDir folder;
  const QString path = folder.filePath("written.XLSX");
  WrittenWorkbook written(c.worksheet());
  ASSERT_EQ(written.writer().Save(path), std::nullopt);

  const QByteArray expected = Contents(fixture);
  ASSERT_FALSE(expected.isEmpty()) << c.fixture;
  EXPECT_TRUE(Contents(path) == expected) << "the bytes differ from " << c.fixture;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WorkbookWithoutAnswers,
    ::testing::Values(UnchangedCase{"ThreeNumberForms", "three-numbers-forms.xlsx",
                                    ThreeNumberForms},
                      UnchangedCase{"TwoNumberRows", "two-numbers-rows.xlsx", TwoNumberRows}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
