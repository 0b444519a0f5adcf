// The QR code of a copy's answers, read as a phone reads it: the page rendered (pdftoppm) and
// decoded (zbarimg), equal to the key `tandrel answers` prints for the copy's 卷号.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "TandrelProcess.h"
#include "app/SheetJournal.h"
#include "support/Files.h"

namespace tandrel {
namespace {

using test_support::RunTandrel;
using test_support::RunTool;

// The printed key as the QR code words it: "卷号 X 第1页 1.3 2.9 …".
QString WordedKey(const QString& number, const QString& printedKey) {
  static const QRegularExpression kPage(QStringLiteral("【第 (\\d+) 页】"));
  // The number before the dot, then the text in the next 【】 as the answer; a line "3. 45 - 8 =
  // 【37】" becomes "3.37".
  static const QRegularExpression kAnswer(QStringLiteral("(\\d+)\\.[^【]*【([^】]*)】"));
  // The words open with 卷号 and the number; a heading 【第 2 页】 adds 第2页, and everything is joined
  // with single spaces.
  QStringList words{QStringLiteral("卷号"), number};
  for (const QString& line : printedKey.split(u'\n')) {
    if (const QRegularExpressionMatch page = kPage.match(line); page.hasMatch()) {
      words << QStringLiteral("第%1页").arg(page.captured(1));
      continue;
    }
    QRegularExpressionMatchIterator answers = kAnswer.globalMatch(line);
    while (answers.hasNext()) {
      const QRegularExpressionMatch answer = answers.next();
      words << answer.captured(1) + u'.' + answer.captured(2);
    }
  }
  return words.join(u' ');
}

// What every page's QR code holds, by page index; pages without one are left out.
std::map<int, QString> DecodedPages(const QString& pdf, const QString& folder) {
  std::map<int, QString> decoded;
  const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
  // pdftoppm renders each page at 150 dpi to a page-N.png file; if it fails the map stays empty
  // and the count assertion below fails.
  if (!RunTool(QStringLiteral("pdftoppm"), {"-png", "-r", "150", pdf, prefix})) return decoded;
  // Sorted by name and taken as page order, so image i is page i.
  const QStringList images =
      QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
  for (int i = 0; i < images.size(); ++i) {
    const std::optional<QString> read =
        RunTool(QStringLiteral("zbarimg"), {"--raw", "-q", QDir(folder).filePath(images[i])});
    // --raw prints only the decoded data and -q silences the rest; a page with nothing found, or a
    // failed run, is left out.
    if (read && !read->trimmed().isEmpty()) decoded[i] = read->trimmed();
  }
  return decoded;
}

// The option that asks for the code, and whether the code is expected on an answer page instead of
// the child's sheet.
struct QrCase {
  const char* option;
  bool onAnswerPage;
};

class AnswerQrTest : public ::testing::TestWithParam<QrCase> {};

TEST_P(AnswerQrTest, TheCodeHoldsTheKeyOfItsCopy) {
  const QrCase& c = GetParam();
  QTemporaryDir folder;
  const QString data = QStringLiteral("XDG_DATA_HOME=") + folder.filePath(QStringLiteral("data"));
  const QString pdf = folder.filePath(QStringLiteral("卷.pdf"));
  const test_support::Finished made =
      RunTandrel({"generate", "--preset", "rj-2a-sub-borrow", "--count", "40", "--copies", "2",
                  "--seed", "7", "--format", "pdf", "--answers", c.option, "--output", pdf},
                 folder.path(), {}, {data});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

  const std::vector<JournalEntry> copies =
      SheetJournal(folder.filePath(QStringLiteral("data/tandrel/sheet-numbers.json")), nullptr)
          .ReadAll()
          .entries;
  ASSERT_EQ(copies.size(), 2U);
  std::map<QString, QString> expected;
  for (const JournalEntry& copy : copies) {
    const test_support::Finished key =
        RunTandrel({"answers", copy.sheetNumber}, folder.path(), {}, {data});
    ASSERT_EQ(key.exitCode, 0) << key.err.toStdString();
    // The expected wording, keyed by sheet number, so a decoded text can be matched to its copy.
    expected[copy.sheetNumber] = WordedKey(copy.sheetNumber, key.out);
    // Several pages: the code names them, as the key does.
    EXPECT_TRUE(expected[copy.sheetNumber].contains(QStringLiteral(" 第2页 ")));
  }

  const std::map<int, QString> decoded = DecodedPages(pdf, folder.path());
  const QStringList pages = test_support::PdfPages(pdf);
  // Exactly two pages carry a code, one for each copy.
  ASSERT_EQ(decoded.size(), 2U) << "pages: " << pages.size();
  for (const auto& [page, text] : decoded) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // The second word is the sheet number, since WordedKey puts it right after 卷号.
    const QString number = text.section(u' ', 1, 1);
    ASSERT_TRUE(expected.count(number)) << text.toStdString();
    EXPECT_EQ(text, expected[number]);
    // On the copy's own pages, under its answers or on the child's sheet.
    EXPECT_TRUE(pages.value(page).contains(number));
    // A page without 姓名 is taken as an answer page, and the code must be on one of those only with
    // --answer-qr.
    EXPECT_EQ(!pages.value(page).contains(QStringLiteral("姓名")), c.onAnswerPage);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, AnswerQrTest,
                         ::testing::Values(QrCase{"--answer-qr", true},
                                           QrCase{"--answer-qr-on-sheet", false}),
                         [](const ::testing::TestParamInfo<QrCase>& info) {
                           return std::string(info.param.onAnswerPage ? "AnswerPage" : "Sheet");
                         });

// The teacher's key: every copy's answers, numbers only, under its 卷号, on few pages; each
// block equal to the key `tandrel answers` prints for that 卷号.
TEST(TeachersKey, HoldsEveryCopysKeyOnAFewPages) {
  QTemporaryDir folder;
  const QString data = QStringLiteral("XDG_DATA_HOME=") + folder.filePath(QStringLiteral("data"));
  const QString pdf = folder.filePath(QStringLiteral("卷.pdf"));
  const test_support::Finished made = RunTandrel(
      {"generate", "--preset", "rj-2a-sub-borrow", "--count", "40", "--copies", "12", "--seed", "3",
       "--format", "pdf", "--answers", "--answers-placement", "key", "--output", pdf},
      folder.path(), {}, {data});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  const QStringList pages = test_support::PdfPages(pdf);
  QStringList keyPages;
  for (const QString& page : pages) {
    // Pages without 姓名 are taken as the key's pages.
    if (!page.contains(QStringLiteral("姓名"))) keyPages << page;
  }
  EXPECT_EQ(keyPages.size(), 2);
  // The blocks of the key, one per copy, their lines joined.
  const QString key = keyPages.join(u'\n');
  // A block runs from 卷号 and an eight-character number up to the next 卷, where the next block
  // starts.
  static const QRegularExpression kBlock(QStringLiteral("卷号 ([0-9A-Z]{8})\\n([^卷]*)"));
  static const QRegularExpression kFoot(QStringLiteral("答案 第 \\d+ 页 / 共 \\d+ 页"));
  std::map<QString, QString> blocks;
  QRegularExpressionMatchIterator found = kBlock.globalMatch(key);
  while (found.hasNext()) {
    const QRegularExpressionMatch block = found.next();
    QString words = block.captured(2);
    // The next page's foot and title are not the copy's.
    words.remove(kFoot).remove(QStringLiteral("答案")).replace(u'\f', u' ');
    blocks[block.captured(1)] = words.simplified();
  }
  const std::vector<JournalEntry> copies =
      SheetJournal(folder.filePath(QStringLiteral("data/tandrel/sheet-numbers.json")), nullptr)
          .ReadAll()
          .entries;
  ASSERT_EQ(copies.size(), 12U);
  // Each copy must have its own block.
  ASSERT_EQ(blocks.size(), 12U);
  for (const JournalEntry& copy : copies) {
    const test_support::Finished printed =
        RunTandrel({"answers", copy.sheetNumber}, folder.path(), {}, {data});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    // A block with the same prefix WordedKey uses must equal that copy's printed key, word for
    // word.
    EXPECT_EQ(
        QStringLiteral("卷号 %1 %2").arg(copy.sheetNumber, blocks[copy.sheetNumber]).toStdString(),
        WordedKey(copy.sheetNumber, printed.out).toStdString());
  }
}

TEST(AnswerQr, IsRefusedWhereItCannotBePrinted) {
  QTemporaryDir folder;
  // Each case lists the options added to generate and a text the refusal must contain.
  const struct {
    QStringList arguments;
    const char* says;
  } cases[] = {
      {{"--format", "text", "--answers", "--answer-qr"}, "PDF"},
      {{"--format", "pdf", "--answer-qr"}, "--answers"},
      {{"--copies", "2", "--format", "docx", "--answers", "--answers-placement", "key"}, "PDF"},
      {{"--copies", "2", "--format", "pdf", "--answers", "--answers-placement", "key",
        "--answer-qr"},
       "--answer-qr-on-sheet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const test_support::Finished refused = RunTandrel(
        QStringList{"generate", "--output", folder.filePath(QStringLiteral("x"))} + c.arguments,
        folder.path());
    // A refusal exits with 2, names the conflicting option or format, and writes no file into the
    // folder.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.says))) << refused.err.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  }
}

}  // namespace
}  // namespace tandrel
