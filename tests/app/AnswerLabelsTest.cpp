// The answer key `tandrel answers` prints names every exercise as the copy's own file shows
// it: read back from the file of each format, page by page, with and without numbering every
// page from 1.
#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TandrelProcess.h"
#include "app/SheetJournal.h"
#include "support/Files.h"

namespace tandrel {
namespace {

using test_support::RunTool;

// (page, number) of every exercise, in the order they stand.
using Labels = std::vector<std::pair<int, int>>;

// Every match in text is labelled with the same page, in the order found; group 1 must capture the
// digits.
void AddNumbers(Labels& labels, int page, const QString& text, const QRegularExpression& number) {
  QRegularExpressionMatchIterator found = number.globalMatch(text);
  while (found.hasNext()) labels.emplace_back(page, found.next().captured(1).toInt());
}

// Digits and ". " at a line start or after whitespace, so "12. 35 - 8 =" gives 12, while "3.5" is
// skipped because no space follows the dot.
const QRegularExpression kNumberInLine(QStringLiteral("(?:^|\\s)(\\d+)\\. "),
                                       QRegularExpression::MultilineOption);
// A cell or run that holds a number alone: " 7. ".
const QRegularExpression kNumberCell(QStringLiteral("^\\s*(\\d+)\\.\\s*$"));

Labels TextLabels(const QString& path) {
  // Text copies are read as GBK.
  QStringDecoder fromGbk("GBK");
  const QString text = fromGbk.decode(test_support::ReadBytes(path));
  Labels labels;
  // The whole file is labelled page 1.
  AddNumbers(labels, 1, text, kNumberInLine);
  return labels;
}

// The pages of the copy numbered `sheetNumber`, its own page numbers counted from 1.
Labels PdfLabels(const QString& path, const QString& sheetNumber) {
  Labels labels;
  int page = 0;
  for (const QString& text : test_support::PdfPages(path)) {
    // Pages that lack this copy's sheet number are skipped and not counted, so the copy's first
    // page is page 1 even when another copy comes before it.
    if (!text.contains(sheetNumber)) continue;
    AddNumbers(labels, ++page, text, kNumberInLine);
  }
  return labels;
}

QString Unzipped(const QString& path, const QString& part) {
  // unzip -p writes one archive member to stdout; if the tool fails the text is empty and no
  // labels follow.
  return RunTool(QStringLiteral("unzip"), {"-p", path, part}).value_or(QString());
}

Labels DocxLabels(const QString& path) {
  const QString document = Unzipped(path, QStringLiteral("word/document.xml"));
  static const QRegularExpression kRun(QStringLiteral("<w:t[^>]*>([^<]*)</w:t>"));
  Labels labels;
  int page = 1;
  // Each explicit page break starts a new page; the text before the first break is page 1.
  for (const QString& part : document.split(QStringLiteral("<w:br w:type=\"page\"/>"))) {
    QRegularExpressionMatchIterator runs = kRun.globalMatch(part);
    while (runs.hasNext()) {
      // Only a run whose whole text is a number and a dot, such as " 7. ", is a label.
      const QRegularExpressionMatch cell = kNumberCell.match(runs.next().captured(1));
      if (cell.hasMatch()) labels.emplace_back(page, cell.captured(1).toInt());
    }
    ++page;
  }
  return labels;
}

// The worksheet's cells of shared strings that hold a number, paged at the row breaks.
Labels WorkbookLabels(const QString& path) {
  // Cells of type "s" hold an index into this table, so the table is read first; index i is the
  // i-th <si>.
  static const QRegularExpression kShared(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
  QStringList shared;
  QRegularExpressionMatchIterator strings =
      kShared.globalMatch(Unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
  while (strings.hasNext()) shared << strings.next().captured(1);
  const QString sheet = Unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
  std::vector<int> breaks;
  // Each break's id is taken as the last row of a page.
  static const QRegularExpression kBreak(QStringLiteral("<brk id=\"(\\d+)\""));
  QRegularExpressionMatchIterator found = kBreak.globalMatch(sheet);
  while (found.hasNext()) breaks.push_back(found.next().captured(1).toInt());
  static const QRegularExpression kCell(
      QStringLiteral("<c r=\"[A-Z]+(\\d+)\"[^>]*t=\"s\"[^>]*><v>(\\d+)</v>"));
  Labels labels;
  QRegularExpressionMatchIterator cells = kCell.globalMatch(sheet);
  while (cells.hasNext()) {
    const QRegularExpressionMatch cell = cells.next();
    const int row = cell.captured(1).toInt();
    const QRegularExpressionMatch number =
        kNumberCell.match(shared.value(cell.captured(2).toInt()));
    if (!number.hasMatch()) continue;
    int page = 1;
    // A row's page is one plus the breaks above it: with breaks at 20 and 40, row 20 is page 1,
    // row 21 page 2 and row 41 page 3.
    for (const int lastRow : breaks) page += row > lastRow ? 1 : 0;
    labels.emplace_back(page, number.captured(1).toInt());
  }
  return labels;
}

// The printed key: the page each answer is under ("【第 N 页】"; 1 without a heading).
Labels KeyLabels(const QString& key, bool& namesPages) {
  static const QRegularExpression kPageHeading(QStringLiteral("【第 (\\d+) 页】"));
  Labels labels;
  int page = 1;
  namesPages = false;
  for (const QString& line : key.split(u'\n')) {
    const QRegularExpressionMatch heading = kPageHeading.match(line);
    if (heading.hasMatch()) {
      // A heading sets the page for the lines after it and is not itself scanned for numbers.
      page = heading.captured(1).toInt();
      namesPages = true;
      continue;
    }
    AddNumbers(labels, page, line, kNumberInLine);
  }
  return labels;
}

// The word given to --format, and the output file's extension.
struct FormatCase {
  const char* format;
  const char* extension;
};

// Each case pairs a format with whether --renumber-pages is given.
class AnswerLabelsTest : public ::testing::TestWithParam<std::tuple<FormatCase, bool>> {};

TEST_P(AnswerLabelsTest, TheKeyNamesEveryExerciseAsTheCopyShowsIt) {
  const auto& [format, renumber] = GetParam();
  QTemporaryDir folder;
  // The journal goes under the temporary folder, so the sheet number is read back from there and
  // not from the user's data.
  const QString data = QStringLiteral("XDG_DATA_HOME=") + folder.filePath(QStringLiteral("data"));
  const QString output = folder.filePath(QStringLiteral("卷.") + QLatin1String(format.extension));
  // A fixed seed and two copies of 40 exercises; the journal then holds two numbers, and the first
  // one picks the copy to compare.
  const test_support::Finished made = test_support::RunTandrel(
      {"generate", "--preset", "rj-2a-sub-borrow", "--count", "40", "--copies", "2", "--seed", "7",
       "--format", format.format, renumber ? "--renumber-pages" : "--no-renumber-pages", "--output",
       output},
      folder.path(), {}, {data});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  // The first line of stdout is the path of the first file written.
  const QString firstFile = made.out.split(u'\n', Qt::SkipEmptyParts).value(0);
  const std::vector<JournalEntry> remembered =
      SheetJournal(folder.filePath(QStringLiteral("data/tandrel/sheet-numbers.json")), nullptr)
          .ReadAll()
          .entries;
  ASSERT_EQ(remembered.size(), 2U);
  const QString number = remembered.front().sheetNumber;

  const test_support::Finished answers =
      test_support::RunTandrel({"answers", number}, folder.path(), {}, {data});
  ASSERT_EQ(answers.exitCode, 0) << answers.err.toStdString();
  bool namesPages = false;
  const Labels key = KeyLabels(answers.out, namesPages);

  const QString kind = QLatin1String(format.format);
  const Labels shown = kind == "text"   ? TextLabels(firstFile)
                       : kind == "pdf"  ? PdfLabels(firstFile, number)
                       : kind == "docx" ? DocxLabels(firstFile)
                                        : WorkbookLabels(firstFile);
  // All 40 exercises of the copy must be found in the file, whatever its format.
  ASSERT_EQ(shown.size(), 40U);
  // The copy spans several pages when its last exercise is past page 1.
  const bool severalPages = shown.back().first > 1;
  // The key names pages only when renumbering is asked for and the copy has more than one page.
  EXPECT_EQ(namesPages, renumber && severalPages);
  if (namesPages) {
    EXPECT_EQ(key, shown);
  } else {
    std::vector<int> keyNumbers;
    std::vector<int> shownNumbers;
    for (const auto& label : key) keyNumbers.push_back(label.second);
    for (const auto& label : shown) shownNumbers.push_back(label.second);
    EXPECT_EQ(keyNumbers, shownNumbers);
  }
}

// Every format is run both with and without renumbering, eight cases in all.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, AnswerLabelsTest,
    ::testing::Combine(::testing::Values(FormatCase{"text", "txt"}, FormatCase{"xlsx", "xlsx"},
                                         FormatCase{"pdf", "pdf"}, FormatCase{"docx", "docx"}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<AnswerLabelsTest::ParamType>& info) {
      // Names such as "pdf_PerPage" or "xlsx_Running".
      return std::string(std::get<0>(info.param).format) +
             (std::get<1>(info.param) ? "_PerPage" : "_Running");
    });

}  // namespace
}  // namespace tandrel
