// Sheets of sections and numbered copies on the command line, through the real binary:
// templates, copies, sheet numbers and the answers rebuilt from them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "TandrelProcess.h"
#include "support/Files.h"

namespace tandrel::cli {
namespace {

using test_support::Finished;
using test_support::PdfPages;
using test_support::RunTandrel;
using test_support::Squeezed;

// Converts to UTF-8 `std::string` so that gtest prints Chinese text readably in failure messages
// and `EXPECT_EQ` diffs.
std::string S(const QString& text) { return text.toStdString(); }

// "一、口算" 8 exercises of the window's options, then 4 of a textbook preset.
constexpr const char* kTemplate = R"({
  "copies": 3,
  "format": "text",
  "answers": true,
  "sections": [
    { "heading": "一、口算", "ops": ["add", "sub"], "addLimit": 20, "subLimit": 20,
      "blank": "random", "count": 8, "perRow": 4 },
    { "heading": "二、9加几", "preset": "rj-1a-9-plus", "count": 4, "vertical": true }
  ]
})";

// Text copies are decoded as GBK here. A file that cannot be opened yields an empty string, so the
// callers' size and content checks fail instead of the test crashing.
QString ReadGbk(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringDecoder fromGbk("GBK");
  return fromGbk.decode(file.readAll());
}

// The sheet number on a text file's header line.
QString SheetNumberOf(const QString& text) {
  // The number is the eight characters after the three-character label "卷号：". For example,
  // "卷号：K7M3Q9TX" gives "K7M3Q9TX". With no label it returns an empty string, which the callers'
  // `size() == 8` assertions catch.
  const qsizetype at = text.indexOf(QStringLiteral("卷号："));
  return at < 0 ? QString() : text.mid(at + 3, 8);
}

// The answer key of a text file from its title on, as the console prints it.
QString AnswerKeyOf(QString text) {
  // The key starts at the first title "答案" indented by five spaces. Carriage returns are removed
  // and the ends trimmed, so a CRLF file compares equal to what `tandrel answers` prints on the
  // console.
  const qsizetype at = text.indexOf(QStringLiteral("     答案"));
  if (at < 0) return {};
  text = text.mid(at);
  text.remove(u'\r');
  return text.trimmed();
}

// Each test gets a fresh temporary folder with the three-copy template already written into it as
// 卷.json.
class CommandLineSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Asserting here stops the test before any run writes into a folder that does not exist.
    ASSERT_TRUE(m_folder.isValid());
    m_template = Write(QStringLiteral("卷.json"), kTemplate);
  }

  // Writes the bytes as given and returns the path even when opening fails. The failure is only an
  // `EXPECT`, so the program's own refusal still shows up in the test that follows.
  QString Write(const QString& name, const QByteArray& contents) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
  }

  // Only joins the name onto the temporary folder; nothing is created.
  QString Path(const QString& name) const { return m_folder.filePath(name); }

  QTemporaryDir m_folder;
  QString m_template;
};

// The template asks for 3 copies, so the output 卷.txt becomes 卷-1.txt to 卷-3.txt, printed one
// native path per line. Each copy's number, passed back with only the template and no seed, must
// rebuild exactly the key that copy carries.
TEST_F(CommandLineSheets, EveryCopyGetsItsOwnFileAndItsAnswersComeBackFromItsNumber) {
  const Finished run =
      RunTandrel({"generate", "--sheet", m_template, "--seed", "77", "--output", Path("卷.txt")});
  ASSERT_EQ(run.exitCode, 0) << S(run.err);
  // `SkipEmptyParts` drops the empty piece after the final newline, so the list holds exactly one
  // entry per copy.
  const QStringList files = run.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(files, (QStringList{QDir::toNativeSeparators(Path("卷-1.txt")),
                                QDir::toNativeSeparators(Path("卷-2.txt")),
                                QDir::toNativeSeparators(Path("卷-3.txt"))}));
  std::set<QString> numbers;
  std::set<QString> keys;
  for (const QString& file : files) {
    SCOPED_TRACE(S(file));
    const QString text = ReadGbk(file);
    // In the text format each heading stands on its own CRLF-terminated line, indented by one
    // space.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n 一、口算\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n 二、9加几\r\n")));
    const QString number = SheetNumberOf(text);
    ASSERT_EQ(number.size(), 8);
    numbers.insert(number);
    const QString key = AnswerKeyOf(text);
    ASSERT_FALSE(key.isEmpty());
    keys.insert(key);
    // Only the number and the template are given, so the number alone has to select both the copy
    // and its exercises.
    const Finished answers = RunTandrel({"answers", number, "--sheet", m_template});
    ASSERT_EQ(answers.exitCode, 0) << S(answers.err);
    EXPECT_EQ(S(answers.out.trimmed()), S(key));
    // Typed in lower case, the same copy.
    const Finished lower = RunTandrel({"answers", number.toLower(), "--sheet", m_template});
    EXPECT_EQ(lower.out, answers.out);
  }
  // Three distinct numbers and three distinct keys show that the copies are not repeats of one
  // another.
  EXPECT_EQ(numbers.size(), 3U);
  EXPECT_EQ(keys.size(), 3U);
}

// Three lookups must all be refused with exit code 2, the same message and nothing on stdout: a
// template differing only in the first section's count (8 becomes 9), a number with one character
// changed, and window options that never made this copy.
TEST_F(CommandLineSheets, ANumberOfOtherSettingsOrMistypedIsRefused) {
  const Finished run = RunTandrel(
      {"generate", "--sheet", m_template, "--copies", "1", "--output", Path("一份.txt")});
  ASSERT_EQ(run.exitCode, 0) << S(run.err);
  const QString number = SheetNumberOf(ReadGbk(Path("一份.txt")));
  ASSERT_EQ(number.size(), 8);
  QByteArray other = kTemplate;
  other.replace("\"count\": 8", "\"count\": 9");
  const QString otherTemplate = Write(QStringLiteral("另一卷.json"), other);
  QString mistyped = number;
  // Swaps the fourth character between '7' and '8', so the mistyped number always differs from the
  // real one in exactly one place.
  mistyped[3] = mistyped[3] == u'7' ? u'8' : u'7';
  for (const QStringList& arguments : {QStringList{"answers", number, "--sheet", otherTemplate},
                                       QStringList{"answers", mistyped, "--sheet", m_template},
                                       QStringList{"answers", number, "--ops", "add"}}) {
    SCOPED_TRACE(S(arguments.join(u' ')));
    const Finished refused = RunTandrel(arguments);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("不是这些设置出的题目"))) << S(refused.err);
    EXPECT_TRUE(refused.out.isEmpty());
  }
}

// One set of window options is used in three ways: to make copies, to rebuild answers, and to save
// a template. All must agree with the copies made directly.
TEST_F(CommandLineSheets, CopiesOfTheWindowsOptionsAndTheirSavedTemplateAgree) {
  const QStringList options{"--ops", "add,sub",   "--sub-limit", "20",  "--count",
                            "12",    "--answers", "--format",    "text"};
  // `--copies 2` with the output a.txt yields a-1.txt and a-2.txt; seed 5 makes them reproducible
  // below.
  const Finished copies = RunTandrel(
      QStringList{"generate", "--copies", "2", "--seed", "5", "--output", Path("a.txt")} + options);
  ASSERT_EQ(copies.exitCode, 0) << S(copies.err);
  const QString first = ReadGbk(Path("a-1.txt"));
  const QString number = SheetNumberOf(first);
  ASSERT_EQ(number.size(), 8);
  // The answers from the same options.
  const Finished answers = RunTandrel(QStringList{"answers", number} + options);
  ASSERT_EQ(answers.exitCode, 0) << S(answers.err);
  EXPECT_EQ(S(answers.out.trimmed()), S(AnswerKeyOf(first)));
  // The same sheet saved as a template and generated from it.
  const Finished saved = RunTandrel(
      QStringList{"generate", "--copies", "2", "--save-sheet", Path("存.json")} + options);
  ASSERT_EQ(saved.exitCode, 0) << S(saved.err);
  // The saving run must not add a third copy beside a-1.txt and a-2.txt.
  EXPECT_FALSE(QFile::exists(Path("a-3.txt")));
  // Generating from the saved template with the same seed 5 must reproduce both copies exactly.
  const Finished again = RunTandrel(
      {"generate", "--sheet", Path("存.json"), "--seed", "5", "--output", Path("b.txt")});
  ASSERT_EQ(again.exitCode, 0) << S(again.err);
  EXPECT_EQ(ReadGbk(Path("b-1.txt")), first);
  EXPECT_EQ(ReadGbk(Path("b-2.txt")), ReadGbk(Path("a-2.txt")));
  // Written to a file, the rebuilt copy is the copy itself.
  const Finished rebuilt =
      RunTandrel(QStringList{"answers", number, "--output", Path("重.txt")} + options);
  ASSERT_EQ(rebuilt.exitCode, 0) << S(rebuilt.err);
  EXPECT_EQ(ReadGbk(Path("重.txt")), first);
}

// A single numbered copy must be byte-for-byte the file that a plain generate run writes with the
// same options and seed.
TEST_F(CommandLineSheets, OneCopyOfTheWindowsOptionsIsTodaysWorksheet) {
  const QStringList options{"--ops", "add", "--count", "30", "--format", "text", "--seed", "9"};
  ASSERT_EQ(RunTandrel(QStringList{"generate", "--output", Path("today.txt")} + options).exitCode,
            0);
  const Finished one =
      RunTandrel(QStringList{"generate", "--copies", "1", "--output", Path("one.txt")} + options);
  ASSERT_EQ(one.exitCode, 0) << S(one.err);
  QFile today(Path("today.txt"));
  QFile copy(Path("one.txt"));
  ASSERT_TRUE(today.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
  // The raw bytes are compared without decoding, so line endings and encoding must match too.
  EXPECT_EQ(copy.readAll(), today.readAll());
}

// A PDF run writes all three copies into the one file named by `--output` and prints only that
// path. The text run with the same seed 31 yields the numbers, and each must appear in the PDF
// text, so the format does not change the numbers.
TEST_F(CommandLineSheets, AllCopiesGoIntoOnePdfWithTheNumbersOfTheSameSeed) {
  const Finished pdf =
      RunTandrel({"generate", "--sheet", m_template, "--format", "pdf", "--answers-placement",
                  "each", "--seed", "31", "--output", Path("卷.pdf")});
  ASSERT_EQ(pdf.exitCode, 0) << S(pdf.err);
  EXPECT_EQ(pdf.out.trimmed(), QDir::toNativeSeparators(Path("卷.pdf")));
  // All pages are joined into one string so that a number can be found whichever page it falls on.
  const QString text = Squeezed(PdfPages(Path("卷.pdf")).join(QString()));
  ASSERT_FALSE(text.isEmpty());
  const Finished texts =
      RunTandrel({"generate", "--sheet", m_template, "--seed", "31", "--output", Path("卷.txt")});
  ASSERT_EQ(texts.exitCode, 0) << S(texts.err);
  for (int copy = 1; copy <= 3; ++copy) {
    const QString number = SheetNumberOf(ReadGbk(Path(QStringLiteral("卷-%1.txt").arg(copy))));
    ASSERT_EQ(number.size(), 8);
    EXPECT_TRUE(text.contains(number)) << S(number);
  }
}

// The template's own format field selects PDF, so an output named "卷" with no extension and no
// `--format` still starts with the PDF signature.
TEST_F(CommandLineSheets, ATemplateThatNamesAPdfGetsOneWithoutFormatOrExtension) {
  QByteArray pdfTemplate = kTemplate;
  pdfTemplate.replace("\"format\": \"text\"", "\"format\": \"pdf\"");
  const QString path = Write(QStringLiteral("pdf.json"), pdfTemplate);
  const Finished run = RunTandrel({"generate", "--sheet", path, "--output", Path("卷")}, QString(),
                                  {"DISPLAY", "WAYLAND_DISPLAY"});
  ASSERT_EQ(run.exitCode, 0) << S(run.err);
  QFile pdf(Path("卷"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

// The answers of a template that names a PDF, to an output without an extension, come as the
// template's PDF: the template is read before the program decides what to load.
TEST_F(CommandLineSheets, TheAnswersOfATemplateThatNamesAPdfComeAsOne) {
  QByteArray pdfTemplate = kTemplate;
  pdfTemplate.replace("\"format\": \"text\"", "\"format\": \"pdf\"");
  const QString path = Write(QStringLiteral("pdf.json"), pdfTemplate);
  // `--format text` overrides the template's PDF for this one run, so the copy's number can be
  // read from a text file.
  const Finished copy = RunTandrel({"generate", "--sheet", path, "--copies", "1", "--format",
                                    "text", "--seed", "31", "--output", Path("一份.txt")});
  ASSERT_EQ(copy.exitCode, 0) << S(copy.err);
  const QString number = SheetNumberOf(ReadGbk(Path("一份.txt")));
  ASSERT_EQ(number.size(), 8);

  // The lookup sees only the template and an extension-less output, yet must write a PDF that
  // shows the sheet number and the answer title.
  const Finished run = RunTandrel({"answers", number, "--sheet", path, "--output", Path("ans")},
                                  QString(), {"DISPLAY", "WAYLAND_DISPLAY"});
  ASSERT_EQ(run.exitCode, 0) << S(run.err);
  EXPECT_EQ(run.out.trimmed(), QDir::toNativeSeparators(Path("ans")));
  const QString pages = Squeezed(PdfPages(Path("ans")).join(u'\n'));
  EXPECT_TRUE(pages.contains(QStringLiteral("卷号") + number)) << S(pages);
  EXPECT_TRUE(pages.contains(QStringLiteral("答案"))) << S(pages);
}

// A copy that cannot be saved stops the run, which names the copies written and those not.
TEST_F(CommandLineSheets, CopiesPartlyWrittenAreNamed) {
  // A folder named x-2.txt makes the second copy unwritable, so the run stops there with exit code
  // 1. x-1.txt exists, and x-3.txt is never attempted.
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("x-2.txt")));
  const Finished run =
      RunTandrel({"generate", "--copies", "3", "--count", "10", "--output", Path("x.txt")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("已写入 1 份：x-1.txt"))) << S(run.err);
  EXPECT_TRUE(run.err.contains(QStringLiteral("未写入 2 份：x-2.txt、x-3.txt"))) << S(run.err);
  EXPECT_TRUE(QFileInfo(Path("x-1.txt")).isFile());
  EXPECT_FALSE(QFileInfo::exists(Path("x-3.txt")));
}

TEST_F(CommandLineSheets, BadSheetOptionsAreRefusedWithTheirReason) {
  const QString broken =
      Write(QStringLiteral("坏.json"), "{\n  \"sections\": [\n    { \"count\": 0 }\n  ]\n}\n");
  const QString badJson =
      Write(QStringLiteral("坏2.json"), "{\n  \"copies\": 2,\n  \"sections\": [ }\n");
  // Files that are no templates are refused before they are read, and never waited on.
  const QString oversized = Write(QStringLiteral("大.json"), QByteArray(300 * 1024, ' '));
  // Each case pairs arguments with a UTF-8 fragment that stderr must contain; every one of them
  // must exit with code 2.
  struct Case {
    QStringList arguments;
    const char* expected;
  };
  std::vector<Case> cases = {
      {{"generate", "--sheet", m_folder.path()}, "这是一个文件夹，不是文件"},
      {{"generate", "--sheet", oversized}, "文件太大（这种文件最多 256 KB）"},
      {{"generate", "--copies", "0"}, "选项 --copies 只能是 1 到 100"},
      {{"generate", "--copies", "101"}, "选项 --copies 只能是 1 到 100"},
      {{"generate", "--copies", "x"}, "选项 --copies 需要一个整数"},
      {{"generate", "--copies", "2", "--numbering", "pages"}, "选项 --numbering 的值“pages”无效"},
      {{"generate", "--copies", "2", "--answers-placement", "end"},
       "选项 --answers-placement 的值“end”无效"},
      {{"generate", "--sheet", m_folder.filePath("无.json")}, "无法读取试卷模板"},
      {{"generate", "--sheet", broken}, "第 1 个分组：“count”应为 1 到 1000 的整数"},
      {{"generate", "--sheet", badJson}, "第 3 行不是有效的 JSON"},
      {{"generate", "--sheet", m_template, "--ops", "add", "--count", "5"},
       "--ops、--count 不能与 --sheet 同用"},
      {{"answers"}, "缺少卷号"},
      {{"answers", "ABCDEFGH", "IJKLMNOP"}, "多余的参数：IJKLMNOP"},
      {{"generate", "--from", m_template}, "--from 只用于 tandrel answers"},
      {{"generate", "--title", "期末\n复习"}, "选项 --title 应为一行文字，至多 30 个字"},
      {{"generate", "--title", "期末😀"}, "选项 --title “期末😀”中的“😀”不能写进文本文件"},
      {{"answers", "--from", m_template, "--count", "5"}, "有 --from 时出题的设置取自那个文件"},
  };
#ifdef Q_OS_UNIX
  const QString pipe = Path(QStringLiteral("管道.json"));
  // The FIFO has no writer, so a program that opened it to read would block. The expected refusal
  // shows it is rejected as not a regular file, as is /dev/zero. `mkfifo` returns 0 on success.
  EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& device : {pipe, QStringLiteral("/dev/zero")}) {
    cases.push_back({{"generate", "--sheet", device}, "不是普通文件（而是管道、设备或套接字）"});
  }
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(S(c.arguments.join(u' ')));
    const Finished refused = RunTandrel(c.arguments);
    EXPECT_EQ(refused.exitCode, 2);
    // The expected text is a UTF-8 literal, so it is converted with `fromUtf8` before searching
    // stderr.
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.expected))) << S(refused.err);
  }
}

// Where each format prints the header of a copy's first page, as text.
QString FirstHeader(const QString& path, const QString& extension) {
  // For text, the first two CRLF lines. For PDF, the first three lines of the first page;
  // `value(0)` gives an empty string when there are no pages.
  if (extension == QLatin1String("txt")) return ReadGbk(path).section(QStringLiteral("\r\n"), 0, 1);
  if (extension == QLatin1String("pdf")) return PdfPages(path).value(0).section(u'\n', 0, 2);
  // xlsx and docx are zip archives. `unzip -p` prints one member to stdout: the first worksheet
  // for xlsx, the first header part for docx.
  const QString part = extension == QLatin1String("xlsx")
                           ? QStringLiteral("xl/worksheets/sheet1.xml")
                           : QStringLiteral("word/header1.xml");
  const QString xml =
      test_support::RunTool(QStringLiteral("unzip"), {"-p", path, part}).value_or(QString());
  // For xlsx only the text between `<oddHeader>` and `</oddHeader>` is kept; for docx the whole
  // header XML is searched. A failed unzip gives an empty string.
  return extension == QLatin1String("xlsx") ? xml.section(QStringLiteral("<oddHeader>"), 1)
                                                  .section(QStringLiteral("</oddHeader>"), 0, 0)
                                            : xml;
}

TEST_F(CommandLineSheets, ATitleAndItsClassBlankStandOverEveryFormatsHeaderBesideTheNumber) {
  const QString title = QStringLiteral("二年级 期末复习（一）");
  for (const char* extension : {"txt", "pdf", "xlsx", "docx"}) {
    for (const bool titled : {true, false}) {
      SCOPED_TRACE(std::string(extension) + (titled ? " titled" : " untitled"));
      const QStringList sheet =
          titled ? QStringList{"--title", title} : QStringList{"--copies", "2"};
      const Finished made = RunTandrel(
          QStringList{"generate", "--preset", "rj-2a-sub-borrow", "--count", "40", "--output",
                      Path(QStringLiteral("卷.") + QLatin1String(extension))} +
          sheet);
      ASSERT_EQ(made.exitCode, 0) << S(made.err);
      // The first printed path is used; with two copies that is copy 1.
      const QString path = made.out.section(u'\n', 0, 0);
      const QString header = Squeezed(FirstHeader(path, QLatin1String(extension)));
      EXPECT_EQ(header.contains(Squeezed(title)), titled) << S(header);
      const qsizetype classAt = header.indexOf(QStringLiteral("班级"));
      EXPECT_EQ(classAt >= 0, titled) << S(header);
      // Untitled, `classAt` is -1, which passes as long as 姓名 is found. Titled, 班级 must come
      // before 姓名.
      EXPECT_LT(classAt, header.indexOf(QStringLiteral("姓名")));
      // The number stands with the name, where a handed-in sheet is looked at first.
      EXPECT_TRUE(header.contains(QStringLiteral("卷号"))) << S(header);
    }
  }
}

// A PDF copy shows its number beside the name on its first page only; its other pages in
// their foot, as before.
TEST_F(CommandLineSheets, APdfCopyShowsItsNumberBesideTheNameOnItsFirstPage) {
  const QString path = Path(QStringLiteral("卷.pdf"));
  const Finished made = RunTandrel({"generate", "--preset", "rj-2a-sub-borrow", "--count", "40",
                                    "--copies", "2", "--format", "pdf", "--output", path});
  ASSERT_EQ(made.exitCode, 0) << S(made.err);
  int firstPages = 0;
  QString lastNumber;
  for (const QString& page : PdfPages(path)) {
    const QString nameLine = Squeezed(page.section(u'\n', 0, 0));
    ASSERT_TRUE(nameLine.contains(QStringLiteral("姓名"))) << S(page);
    // The page's number is the first eight characters after its last 卷号, the one in its foot or,
    // failing that, beside the name.
    const QString number = Squeezed(page.section(QStringLiteral("卷号"), -1)).left(8);
    // A page counts as a copy's first page when its number differs from the previous page's
    // number. With two copies, exactly two such pages are expected.
    const bool first = number != lastNumber;
    lastNumber = number;
    // Only on a first page does the name line itself carry 卷号 followed by the number.
    EXPECT_EQ(nameLine.contains(QStringLiteral("卷号") + number), first) << S(nameLine);
    firstPages += first ? 1 : 0;
  }
  EXPECT_EQ(firstPages, 2);
}

// Checks that the top-level help names the answers command, that generate's help lists each sheet
// option, and that answers' help exits 0 with its usage line.
TEST(CommandLineSheetHelp, NamesTheAnswersCommandAndTheSheetOptions) {
  const Finished help = RunTandrel({"--help"});
  EXPECT_TRUE(help.out.contains(QStringLiteral("answers"))) << S(help.out);
  const Finished generate = RunTandrel({"generate", "--help"});
  for (const char* option :
       {"--sheet", "--copies", "--numbering", "--answers-placement", "--save-sheet"}) {
    EXPECT_TRUE(generate.out.contains(QLatin1String(option))) << option;
  }
  const Finished answers = RunTandrel({"answers", "--help"});
  EXPECT_EQ(answers.exitCode, 0);
  EXPECT_TRUE(answers.out.contains(QStringLiteral("用法：tandrel answers 卷号"))) << S(answers.out);
}

}  // namespace
}  // namespace tandrel::cli
