/*
 * Runs the tandrel executable as a child process through RunTandrel and checks its exit code,
 * stdout, stderr and the files it leaves behind. Most tests go through TextRun. It forces text
 * format and a fixed output file in a fresh temporary folder, then parses that file with
 * ReadTextSheet so the description line, the row layout and the exercise numbering can be
 * compared. Two parameterized suites cover option sets that are accepted, possibly with
 * corrections noted on stderr, and option sets that are refused with status 2 and no file. The
 * remaining tests cover format choice by extension, help precedence, seed determinism, the
 * settings file, folder fallbacks, a missing display and the version line.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "TandrelProcess.h"
#include "tandrel/Version.h"

namespace tandrel::cli {
namespace {

using test_support::Finished;
using test_support::ReadTextSheet;
using test_support::RunTandrel;
using test_support::TextSheet;

// Gives gtest a std::string, so failure messages and EXPECT_EQ diffs print the text itself rather
// than an opaque QString.
std::string S(const QString& text) { return text.toStdString(); }

// Every stdout and stderr message the tool prints ends with a newline, so expected outputs are
// built line by line with this helper.
QString Line(const QString& text) { return text + u'\n'; }

// Lists everything except . and .., so a test can prove that nothing stray or half-written was
// left in a folder.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Runs `generate` with the arguments, into a text file of a fresh folder.
struct TextRun {
  // The folder is declared before path on purpose: members are initialized in declaration order,
  // and path's initializer calls folder.filePath, so swapping these two would use an unconstructed
  // QTemporaryDir.
  QTemporaryDir folder;
  // The upper-case .TXT still counts as a text extension under --format text, so the extension
  // check does not depend on letter case.
  QString path = folder.filePath("sheet.TXT");
  Finished finished;
  TextSheet sheet;

  // The caller's arguments come after the fixed ones. Refusal cases therefore still run under
  // --format text, which is why their extension messages name the text format.
  explicit TextRun(const QStringList& arguments) {
    finished = RunTandrel(QStringList{"generate", "--format", "text", "--output", path} + arguments,
                          folder.path());
    // The sheet is read even when the run failed; refusal tests simply ignore it.
    sheet = ReadTextSheet(path);
  }
};

// Checks the tool's defaults with no options at all. The second RunTandrel argument is the folder
// the child uses as its temporary folder.
TEST(CommandLine, DefaultsWriteTheWindowsStartUpWorksheetIntoTheTemporaryFolder) {
  QTemporaryDir temporary;
  const Finished finished = RunTandrel({"generate"}, temporary.path());
  ASSERT_EQ(finished.exitCode, 0) << S(finished.err);
  EXPECT_TRUE(finished.err.isEmpty()) << S(finished.err);
  // The window starts on the workbook; the name is "题目列表", date and time digits, suffix.
  ASSERT_TRUE(finished.out.endsWith(u'\n') && finished.out.count(u'\n') == 1) << S(finished.out);
  // chopped(1) drops the trailing newline so the remainder is a usable path.
  const QFileInfo written(finished.out.chopped(1));
  // The name must be the fixed prefix, then 11 to 14 digits, then an upper-case .XLSX extension.
  EXPECT_TRUE(
      QRegularExpression("^题目列表[0-9]{11,14}\\.XLSX$").match(written.fileName()).hasMatch())
      << S(written.fileName());
  EXPECT_EQ(written.absolutePath(), QDir(temporary.path()).absolutePath());
  // The workbook must be the only entry in the folder.
  EXPECT_EQ(FilesIn(temporary.path()), QStringList{written.fileName()});

  // With no extra arguments, TextRun shows the default worksheet in readable form.
  const TextRun text({});
  ASSERT_EQ(text.finished.exitCode, 0) << S(text.finished.err);
  // The reported path uses the platform's native separators, not Qt's forward slashes.
  EXPECT_EQ(text.finished.out, Line(QDir::toNativeSeparators(text.path)));
  EXPECT_EQ(text.sheet.Description(), " 【说明：二个数运算：加法(20以内无进位加法),计算题】");
  // The default 100 exercises are laid out 4 per row, giving 25 rows numbered 1 to 100.
  ASSERT_EQ(text.sheet.rows.size(), 25u);
  EXPECT_EQ(text.sheet.rows.front(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(text.sheet.rows.back(), (std::vector<int>{97, 98, 99, 100}));
  EXPECT_FALSE(text.sheet.hasVerticalForms);
}

// A Word document by --format docx, named as the others are, or by the output's extension.
TEST(CommandLine, WritesAWordDocumentByFormatOrByExtension) {
  QTemporaryDir temporary;
  const Finished byFormat = RunTandrel({"generate", "--format", "docx"}, temporary.path());
  ASSERT_EQ(byFormat.exitCode, 0) << S(byFormat.err);
  // trimmed() removes the newline so the rest is the path of the Word file.
  const QFileInfo named(byFormat.out.trimmed());
  EXPECT_TRUE(
      QRegularExpression("^题目列表[0-9]{11,14}\\.DOCX$").match(named.fileName()).hasMatch())
      << S(named.fileName());

  const QString path = QDir(temporary.path()).filePath("sheet.docx");
  // No --format is given here, so only the .docx extension can select the Word format.
  const Finished byExtension = RunTandrel({"generate", "--output", path}, temporary.path());
  ASSERT_EQ(byExtension.exitCode, 0) << S(byExtension.err);
  for (const QString& file : {named.filePath(), path}) {
    QFile document(file);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << S(file);
    const QByteArray bytes = document.readAll();
    // A .docx file is a ZIP archive, which begins with the "PK" signature and holds a
    // word/document.xml entry.
    EXPECT_TRUE(bytes.startsWith("PK")) << S(file);
    EXPECT_TRUE(bytes.contains("word/document.xml")) << S(file);
  }
}

// One accepted option set and the worksheet it must produce: count is the expected number of
// exercises, perRow the expected width of a full row, vertical whether vertical forms appear.
struct OptionCase {
  const char* name;
  QStringList arguments;
  QString description;  // between "【说明：" and "】"
  int count;
  int perRow;
  bool vertical;
  // Left empty by default, which asserts that the run printed nothing on stderr.
  QString err = {};  // what the run says on stderr: the values it corrected
};

// Failure messages name the case.
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class CommandLineOptions : public ::testing::TestWithParam<OptionCase> {};

// The seed is appended to make the drawn exercises reproducible; the checks below look only at the
// description and the layout.
TEST_P(CommandLineOptions, ReachTheWorksheetThroughTheWindowsControls) {
  const OptionCase& c = GetParam();
  const TextRun run(c.arguments + QStringList{"--seed", "11"});
  ASSERT_EQ(run.finished.exitCode, 0) << S(run.finished.err);
  EXPECT_EQ(S(run.finished.err), S(c.err));
  EXPECT_EQ(S(run.sheet.Description()), S(" 【说明：" + c.description + "】"));
  EXPECT_EQ(run.sheet.ExerciseCount(), c.count);
  ASSERT_FALSE(run.sheet.rows.empty());
  // The first row is full unless there are fewer exercises than a row holds: count 7 with 4 per
  // row gives 4, count 5 with 10 per row would give 5.
  EXPECT_EQ(static_cast<int>(run.sheet.rows.front().size()), std::min(c.perRow, c.count));
  // The last row holds count % perRow, or a full row when that is zero: 25 with 10 per row leaves
  // 5, while 100 with 4 per row leaves 4.
  const int lastRow = c.count % c.perRow == 0 ? c.perRow : c.count % c.perRow;
  EXPECT_EQ(static_cast<int>(run.sheet.rows.back().size()), lastRow);
  // The last number printed equals count, so numbering runs on across rows without gaps.
  EXPECT_EQ(run.sheet.rows.back().back(), c.count);
  EXPECT_EQ(run.sheet.hasVerticalForms, c.vertical);
}

// Cases are named for the test name, so each name must be unique. In
// OutOfRangeBoxesGetTheirFallbacks, --per-row comes before --add-limit on the command line, yet
// the add-limit note is printed first. That shows the notes follow the tool's own order, not the
// argument order. Out-of-range values are replaced by fallbacks: 101 becomes 20, 11 becomes 4, and
// 0 or 1500 become 1000. Digits outside 1 to 3 take the nearer end instead.
INSTANTIATE_TEST_SUITE_P(
    Generate, CommandLineOptions,
    ::testing::Values(
        OptionCase{"SubtractionLimitAndBorrow",
                   {"--ops", "sub", "--sub-limit", "50", "--sub-mode", "borrow"},
                   "二个数运算：减法(50以内有退位减法),计算题",
                   100,
                   4,
                   false},
        OptionCase{"MultiplicationDigitsFirstBlank",
                   {"--ops", "mul", "--mul-digits", "2,1", "--blank", "first"},
                   "二个数运算：乘法(2位数乘以1位数),第一填空",
                   100,
                   4,
                   false},
        OptionCase{"DivisionDigitsRemainder",
                   {"--ops", "div", "--div-digits", "3,1", "--div-mode", "remainder"},
                   "二个数运算：除法(3位数除以1位数,有余数),计算题",
                   100,
                   3,
                   false},
        OptionCase{"RandomMultiplication",
                   {"--ops", "mul", "--mul-random"},
                   "二个数运算：乘法(随机3位数以内相乘),计算题",
                   100,
                   3,
                   false},
        OptionCase{"RandomDivisionEitherKind",
                   {"--ops", "div", "--div-random", "--div-mode", "random"},
                   "二个数运算：除法(随机3位数以内相除),计算题",
                   100,
                   3,
                   false},
        OptionCase{"ThreeNumbersThirdBlankCountPerRow",
                   {"--ops", "add,sub", "--numbers", "3", "--add-limit", "100", "--add-mode",
                    "carry", "--blank", "third", "--count", "25", "--per-row", "10"},
                   "三个数运算：加法(100以内有进位加法)、减法(10以内无退位减法),第三填空",
                   25,
                   10,
                   false},
        OptionCase{"OneDigitRandomBlankVertical",
                   {"--add-mode", "one-digit", "--blank", "random", "--count", "9", "--vertical"},
                   "二个数运算：加法(一位数加法),随机填空",
                   9,
                   3,
                   true},
        OptionCase{
            "MixedWithoutQuestion",
            {"--ops", "add,mul", "--numbers", "3", "--mixed", "--add-limit", "60", "--vertical"},
            "三个数混合运算：加法(60以内无进位加法)、乘法(1位数乘以1位数),计算题",
            100,
            3,
            true},
        OptionCase{"CountZeroFallsBackToTheBoxs1000",
                   {"--count", "0"},
                   "二个数运算：加法(20以内无进位加法),计算题",
                   1000,
                   4,
                   false,
                   Line("提示: 选项 --count 的值 0 超出范围（1 到 1000），已改为 1000")},
        OptionCase{"CountAboveRangeFallsBackTo1000",
                   {"--count", "1500", "--per-row", "10"},
                   "二个数运算：加法(20以内无进位加法),计算题",
                   1000,
                   10,
                   false,
                   Line("提示: 选项 --count 的值 1500 超出范围（1 到 1000），已改为 1000")},
        OptionCase{"OutOfRangeBoxesGetTheirFallbacks",
                   {"--count", "7", "--per-row", "11", "--add-limit", "101"},
                   "二个数运算：加法(20以内无进位加法),计算题",
                   7,
                   4,
                   false,
                   Line("提示: 选项 --add-limit 的值 101 超出范围（1 到 100），已改为 20") +
                       Line("提示: 选项 --per-row 的值 11 超出范围（1 到 10），已改为 4")},
        OptionCase{"DigitsBeyondTheSpinRangeTakeItsNearestEnd",
                   {"--ops", "mul", "--mul-digits", "12,0", "--count", "8", "--per-row", "4"},
                   "二个数运算：乘法(3位数乘以1位数),计算题",
                   8,
                   4,
                   false,
                   Line("提示: 选项 --mul-digits 的值 12 超出范围（1 到 3），已改为 3") +
                       Line("提示: 选项 --mul-digits 的值 0 超出范围（1 到 3），已改为 1")},
        OptionCase{"ACarryTheLimitLeavesNoRoomForIsNoted",
                   {"--ops", "add", "--add-limit", "5", "--add-mode", "carry", "--count", "4"},
                   "二个数运算：加法(5以内有进位加法),计算题",
                   4,
                   4,
                   false,
                   Line("提示: 加法在 5 以内不会进位，题目都是不进位加法")},
        OptionCase{"PageNumberingHasNoEffectOnText",
                   {"--no-renumber-pages", "--count", "5"},
                   "二个数运算：加法(20以内无进位加法),计算题",
                   5,
                   4,
                   false}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// The tool prints a warning and then carries on with an adjusted choice instead of refusing.
TEST(CommandLine, WarnsAndUsesTheCorrectedChoiceAsTheWindowDoes) {
  // Subtraction keeps its default limit of 10 here, so borrowing is impossible and the description
  // falls back to subtraction without borrowing.
  const TextRun borrow({"--ops", "sub", "--sub-mode", "borrow", "--count", "4"});
  ASSERT_EQ(borrow.finished.exitCode, 0);
  EXPECT_EQ(borrow.finished.err, Line("警告: 10以内无法做有退位减法...！"));
  EXPECT_EQ(borrow.sheet.Description(), " 【说明：二个数运算：减法(10以内无退位减法),计算题】");

  // One-digit addition cannot take part in mixed operations. It becomes random carry addition, and
  // --yes answers the follow-up question so that the run continues.
  const TextRun oneDigit({"--ops", "add,mul", "--numbers", "3", "--add-mode", "one-digit",
                          "--mixed", "--yes", "--count", "4"});
  ASSERT_EQ(oneDigit.finished.exitCode, 0);
  EXPECT_EQ(oneDigit.finished.err,
            Line("警告: 一位数加法暂不支持混合运算...！") +
                Line("提示: 参与混合运算时，被加数或加数将在 20内产生，是否继续？"));
  EXPECT_EQ(oneDigit.sheet.Description(),
            " 【说明：三个数混合运算：加法(随机进位加法)、乘法(1位数乘以1位数),计算题】");
}

// One option set the tool must refuse, with the exact message it must print.
struct RefusalCase {
  const char* name;
  QStringList arguments;
  QString message;
};

// Failure messages name the case.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class CommandLineRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Exit status 2, the message on stderr, and no file anywhere.
TEST_P(CommandLineRefusals, EndWithoutAFile) {
  const RefusalCase& c = GetParam();
  // TextRun supplies --format text and an output path inside its own folder, which is what the
  // test inspects afterwards.
  const TextRun run(c.arguments);
  EXPECT_EQ(run.finished.exitCode, 2);
  EXPECT_EQ(S(run.finished.err), S(Line(c.message)));
  EXPECT_TRUE(run.finished.out.isEmpty());
  // Not even an empty output file may appear in the folder.
  EXPECT_TRUE(FilesIn(run.folder.path()).isEmpty());
}

// In QuestionAnsweredCancel the question is printed and, without --yes, treated as a cancel, so
// both lines form one message. The extension cases fail because TextRun's --format text
// contradicts the given name.
INSTANTIATE_TEST_SUITE_P(
    Generate, CommandLineRefusals,
    ::testing::Values(
        RefusalCase{"MixedWithOneOperation",
                    {"--ops", "add", "--numbers", "3", "--mixed"},
                    "错误: 请选择要参与混合运算的类型（一个以上）...！"},
        RefusalCase{"QuestionAnsweredCancel",
                    {"--ops", "add,mul", "--numbers", "3", "--mixed"},
                    "提示: 参与混合运算时，被加数或加数将在 20内产生，是否继续？\n"
                    "已取消。要按“确定”继续，请加上 --yes"},
        RefusalCase{"ExtensionContradictsTheFormat",
                    {"--output", "guess.pdf"},
                    "错误: 输出文件“guess.pdf”的扩展名与 --format text 不符；请改用扩展名 .txt，"
                    "或去掉 --format"},
        RefusalCase{"WordExtensionContradictsTheFormat",
                    {"--output", "guess.docx"},
                    "错误: 输出文件“guess.docx”的扩展名与 --format text 不符；请改用扩展名 .txt，"
                    "或去掉 --format"},
        RefusalCase{"DividendShorterThanDivisor",
                    {"--ops", "div", "--div-digits", "1,2"},
                    "错误: 无法开始：被除数的位数（1）小于除数的位数（2）"},
        RefusalCase{
            "MixedNeedsThreeNumbers", {"--mixed"}, "错误: 选项 --mixed 在当前的选择下不能使用"},
        RefusalCase{"DigitsOfAnUntickedOperation",
                    {"--mul-digits", "2,1"},
                    "错误: 选项 --mul-digits 在当前的选择下不能使用"},
        RefusalCase{"FillInWithRemainders",
                    {"--ops", "div", "--div-mode", "remainder", "--blank", "first"},
                    "错误: 选项 --blank 在当前的选择下不能使用"},
        RefusalCase{"VerticalWithMixedDivision",
                    {"--ops", "add,div", "--numbers", "3", "--mixed", "--vertical", "--yes"},
                    "错误: 选项 --vertical 在当前的选择下不能使用"},
        RefusalCase{"UnknownOption", {"--frobnicate"}, "错误: 未知的选项：--frobnicate"},
        RefusalCase{"UnknownOperation",
                    {"--ops", "add,pow"},
                    "错误: 选项 --ops 里的“pow”无效，可用：add、sub、mul、div"},
        RefusalCase{"CountNotANumber",
                    {"--count", "12abc"},
                    "错误: 选项 --count 需要一个整数，而不是“12abc”"},
        RefusalCase{"FourNumbers", {"--numbers", "4"}, "错误: 选项 --numbers 只能是 2 或 3"},
        RefusalCase{
            "UnknownBlank",
            {"--blank", "fourth"},
            "错误: 选项 --blank 的值“fourth”无效，可用：result、first、second、third、random、any"},
        RefusalCase{"MissingSettingsFile",
                    {"--settings", "/nonexistent/SystemSet.ini"},
                    "错误: 找不到设置文件：/nonexistent/SystemSet.ini"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Exit status 1 with the reason, and nothing half-written left in the folder.
TEST(CommandLine, UnwritableOutputFolderEndsWithStatusOne) {
  QTemporaryDir folder;
  // A plain file named "plain" lets a later path run through a file where a folder is expected.
  QFile plain(folder.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // One path goes through the file and one through a folder that does not exist. Each expected
  // reason names the offending path component in native separators.
  const std::pair<QString, QString> cases[] = {
      {folder.filePath("plain/sheet.TXT"),
       "路径中有一段不是文件夹，而是文件：" + QDir::toNativeSeparators(folder.filePath("plain"))},
      {folder.filePath("gone/sheet.TXT"),
       "文件夹不存在：" + QDir::toNativeSeparators(folder.filePath("gone"))}};
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(S(path));
    const Finished finished =
        RunTandrel({"generate", "--format", "text", "--vertical", "--output", path}, folder.path());
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_TRUE(finished.out.isEmpty());
    EXPECT_EQ(finished.err,
              Line("错误: 题目文件无法保存：\n" + QDir::toNativeSeparators(path) + "\n" + reason));
    // Only the prepared file may remain, so a failed save must leave no partial output behind.
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"plain"});
  }
}

// Without a desktop there is nothing to open the file with, but the file is still written.
TEST(CommandLine, OpenWithoutADesktopStillWritesTheFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("sheet.TXT");
  // The third argument names environment variables removed from the child, so it sees no display
  // at all.
  const Finished finished =
      RunTandrel({"generate", "--format", "text", "--open", "--output", path}, folder.path(),
                 {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  EXPECT_EQ(finished.exitCode, 0) << S(finished.err);
  EXPECT_EQ(finished.out, Line(QDir::toNativeSeparators(path)));
  // The file still holds the default 100 exercises even though nothing could open it.
  EXPECT_EQ(ReadTextSheet(path).ExerciseCount(), 100);
}

// The window without a display to open on ends with a clear message and status 1, not with
// the toolkit's abort.
TEST(CommandLine, WindowWithoutADisplaySaysSoAndEndsWithStatusOne) {
  // The empty entry leaves QT_QPA_PLATFORM unset; the other two set it explicitly. All three must
  // give the same clean failure.
  for (const QString platform : {"", "xcb", "wayland"}) {
    SCOPED_TRACE(S(platform));
    QTemporaryDir folder;
    const QStringList set =
        platform.isEmpty() ? QStringList() : QStringList{"QT_QPA_PLATFORM=" + platform};
    const Finished finished =
        RunTandrel({}, folder.path(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, set);
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_TRUE(finished.err.startsWith("错误: 找不到图形显示，无法打开窗口。")) << S(finished.err);
    // The message points to the generate subcommand as the way to work without a window.
    EXPECT_TRUE(finished.err.contains("tandrel generate")) << S(finished.err);
    EXPECT_TRUE(finished.out.isEmpty());
  }
}

TEST(CommandLine, SameSeedAndOptionsGiveTheSameBytes) {
  const QStringList options{"--ops",   "add,sub,mul", "--numbers", "3",
                            "--blank", "random",      "--vertical"};
  // The first two runs share the seed and the options, and the third changes only the seed.
  const TextRun first(options + QStringList{"--seed", "42"});
  const TextRun again(options + QStringList{"--seed", "42"});
  const TextRun other(options + QStringList{"--seed", "43"});
  ASSERT_EQ(first.finished.exitCode, 0);
  ASSERT_EQ(again.finished.exitCode, 0);
  ASSERT_EQ(other.finished.exitCode, 0);
  // The parsed lines are compared first for a readable diff, then the raw bytes, which also catch
  // encoding or line-ending differences the parsing would hide.
  EXPECT_EQ(first.sheet.lines, again.sheet.lines);
  QFile a(first.path), b(again.path);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_TRUE(a.readAll() == b.readAll());
  // A different seed must draw at least one different exercise.
  EXPECT_NE(first.sheet.lines, other.sheet.lines);
}

// What each exercise shows of its four places (three numbers and the result) in one row line;
// the blank shows as nothing.
std::vector<std::array<QString, 4>> ShownPlaces(const TextSheet& sheet) {
  // Captures the exercise number, three operands that are either digits or "_" with an operator
  // between each pair, and whatever follows "=" as the result. Groups 2, 4, 6 and 7 are the four
  // places.
  static const QRegularExpression kCell(
      QStringLiteral("(\\d+)\\. *(\\d+|_)([＋－×÷]) *(\\d+|_)([＋－×÷]) *(\\d+|_)=(\\S*)"));
  std::vector<std::array<QString, 4>> places;
  // The sheet's first three lines come before the exercise rows and are skipped.
  for (std::size_t i = 3; i < sheet.lines.size(); ++i) {
    // A blank is printed as "(       )"; turning it into "_" lets the pattern match it and lets
    // callers tell a hidden place from a shown one.
    const QString line = QString(sheet.lines[i]).replace(QStringLiteral("(       )"), "_");
    // One text line holds several exercises, so every match on it is collected in reading order.
    for (const QRegularExpressionMatch& match : kCell.globalMatch(line)) {
      places.push_back(
          {match.captured(2), match.captured(4), match.captured(6), match.captured(7)});
    }
  }
  return places;
}

TEST(CommandLine, TheBlankPlaceNeverChangesTheExercisesDrawn) {
  // Four runs, each hiding a different one of the four places.
  const QStringList blanks{"result", "first", "second", "third"};
  std::vector<std::vector<std::array<QString, 4>>> sheets;
  for (const QString& blank : blanks) {
    // Only --blank differs between the runs; the seed, the operations and the count are the same,
    // so the drawn exercises should be too.
    const TextRun run({"--ops", "add,sub", "--numbers", "3", "--add-limit", "100", "--blank", blank,
                       "--seed", "7", "--count", "40"});
    ASSERT_EQ(run.finished.exitCode, 0) << S(run.finished.err);
    sheets.push_back(ShownPlaces(run.sheet));
    // Three-number exercises must all be recognized: 40 per sheet.
    ASSERT_EQ(sheets.back().size(), 40u);
  }
  // Sheet k hides place (k + 3) % 4; every place shown on two sheets must agree.
  for (std::size_t exercise = 0; exercise < 40; ++exercise) {
    for (std::size_t place = 0; place < 4; ++place) {
      std::vector<QString> seen;
      for (std::size_t k = 0; k < sheets.size(); ++k) {
        const QString shown = sheets[k][exercise][place];
        // A place hidden on a sheet shows as "_" and is not counted.
        if (shown != "_") seen.push_back(shown);
      }
      // Each place is hidden on exactly one of the four sheets, so exactly three sheets must show
      // it.
      ASSERT_EQ(seen.size(), 3u) << "exercise " << exercise + 1 << ", place " << place;
      EXPECT_TRUE(seen[0] == seen[1] && seen[1] == seen[2])
          << "exercise " << exercise + 1 << ", place " << place;
    }
  }
}

TEST(CommandLine, SettingsFileSetsTheRandomDigitBounds) {
  QTemporaryDir folder;
  const QString ini = folder.filePath("SystemSet.ini");
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // An INI file with a [Set] section and CRLF line endings. Its Mul and Div values replace the 3
  // that the random digit options otherwise use.
  file.write("[Set]\r\nMul=5\r\nDiv=2\r\n");
  file.close();
  const TextRun run(
      {"--ops", "mul,div", "--mul-random", "--div-random", "--settings", ini, "--count", "8"});
  ASSERT_EQ(run.finished.exitCode, 0) << S(run.finished.err);
  // Both bounds read from the file appear in the description: 5 digits for multiplication and 2
  // for division.
  EXPECT_EQ(run.sheet.Description(),
            " 【说明：二个数运算：乘法(随机5位数以内相乘)、除法(随机2位数以内相除,整除),计算题】");
}

TEST(CommandLine, HelpListsEveryOptionWithItsControlsCaption) {
  const Finished help = RunTandrel({"generate", "--help"});
  ASSERT_EQ(help.exitCode, 0);
  // A multimap, because several options are checked for more than one phrase, such as --format for
  // two captions and the numeric options for their ranges.
  const std::multimap<QString, QString> captions = {{"--ops", "加法"},
                                                    {"--numbers", "三个数"},
                                                    {"--mixed", "混合运算"},
                                                    {"--add-limit", "以内"},
                                                    {"--add-mode", "一位数加法"},
                                                    {"--sub-limit", "以内"},
                                                    {"--sub-mode", "有退位减法"},
                                                    {"--mul-digits", "位数乘以"},
                                                    {"--mul-random", "随机3位数以内相乘"},
                                                    {"--div-digits", "位数除以"},
                                                    {"--div-random", "随机3位数以内相除"},
                                                    {"--div-mode", "有余数"},
                                                    {"--blank", "第三填空"},
                                                    {"--count", "出题数量："},
                                                    {"--per-row", "每行："},
                                                    {"--renumber-pages", "每页题目重新计数"},
                                                    {"--no-renumber-pages", "每页题目重新计数"},
                                                    {"--format", "文本文件"},
                                                    {"--format", "PDF文件"},
                                                    {"--vertical", "导出竖式"},
                                                    {"--answers", "附答案"},
                                                    {"--output", "题目列表"},
                                                    {"--seed", "种子"},
                                                    {"--yes", "确定"},
                                                    {"--settings", "SystemSet.ini"},
                                                    {"--open", "打开"},
                                                    {"--preset", "题目模板"},
                                                    {"--no-repeat", "题目不重复"},
                                                    {"--list-presets", "题目模板"},
                                                    {"--save-preset", "题目模板"},
                                                    {"--remove-preset", "题目模板"},
                                                    // every value's range
                                                    {"--add-limit", "1 到 100"},
                                                    {"--sub-limit", "1 到 100"},
                                                    {"--mul-digits", "1 到设置文件的 Mul1"},
                                                    {"--div-digits", "1 到设置文件的 Div1"},
                                                    {"--count", "1 到 1000"},
                                                    {"--per-row", "1 到 10"},
                                                    {"--seed", "0 到"}};
  // Each option's entry runs from its name to the next line that starts an option.
  const QStringList lines = help.out.split(u'\n');
  for (const auto& [option, caption] : captions) {
    SCOPED_TRACE(S(option));
    QString entry;
    // The loop does not stop at the first hit, so if several lines start with the option, the last
    // entry found is the one checked.
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // The option must be followed by a space or end the trimmed line. This keeps
      // "--no-renumber-pages" from matching when looking for "--renumber-pages".
      if (!lines[i].trimmed().startsWith(option + u' ') && lines[i].trimmed() != option) continue;
      entry = lines[i];
      // Continuation lines are joined until the next line that begins with "-", which marks the
      // next option's entry.
      for (qsizetype j = i + 1; j < lines.size() && !lines[j].trimmed().startsWith(u'-'); ++j) {
        entry += lines[j];
      }
    }
    // The help wraps its lines at blanks.
    entry.remove(u' ');
    EXPECT_TRUE(entry.contains(QString(caption).remove(u' '))) << S(entry);
  }
}

// Without --format the output's extension chooses the format; an extension of another
// format is refused (the refusal is among the refusals above).
TEST(CommandLine, TheOutputsExtensionChoosesTheFormat) {
  // Each output name is paired with the bytes its file must start with: "%PDF" for PDF, the ZIP
  // "PK" signature for xlsx, and a fixed prefix for text.
  const struct {
    const char* name;
    QByteArray start;
  } cases[] = {{"guess.pdf", "%PDF"}, {"guess.Txt", "     \xd0\xd5\xc3\xfb"}, {"guess.xlsx", "PK"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString path = folder.filePath(c.name);
    // No --format is given, so the extension alone decides the format.
    const Finished finished =
        RunTandrel({"generate", "--count", "4", "--output", path}, folder.path());
    ASSERT_EQ(finished.exitCode, 0) << S(finished.err);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(c.start));
  }
}

// Asking for help gets the help, whatever else is wrong on the line.
TEST(CommandLine, HelpWinsOverEveryOtherProblem) {
  // The plain help output is the reference that every noisy command line must reproduce exactly.
  const Finished plainHelp = RunTandrel({"generate", "--help"});
  ASSERT_EQ(plainHelp.exitCode, 0);
  // Each line pairs --help or -h with another error: a non-numeric count, an unknown option, a bad
  // operation plus a stray argument, or --count with no value after it.
  const QStringList lines[] = {{"generate", "--help", "--count", "x"},
                               {"generate", "--count", "x", "-h"},
                               {"generate", "--bogus", "--help"},
                               {"generate", "--ops", "pow", "--help", "extra"},
                               {"generate", "--help", "--count"}};
  for (const QStringList& line : lines) {
    SCOPED_TRACE(S(line.join(u' ')));
    const Finished finished = RunTandrel(line);
    EXPECT_EQ(finished.exitCode, 0);
    // The output must be identical to the plain help, with exit status 0 and nothing on stderr.
    EXPECT_EQ(finished.out, plainHelp.out);
    EXPECT_TRUE(finished.err.isEmpty()) << S(finished.err);
  }
}

#ifdef Q_OS_UNIX
// A temporary folder named by TMPDIR that does not exist: the worksheet goes to the system's
// own, and the user is told where.
TEST(CommandLine, MissingTemporaryFolderFallsBackAndSaysWhere) {
  QTemporaryDir parent;
  const QString missing = parent.filePath("gone");
  // The temporary folder handed to the child does not exist.
  const Finished finished = RunTandrel({"generate", "--format", "text"}, missing);
  ASSERT_EQ(finished.exitCode, 0) << S(finished.err);
  const QString written = finished.out.trimmed();
  // The QFile only serves to remove the fallback file at the end, since it lands outside any
  // QTemporaryDir.
  QFile cleanup(written);
  // The file falls back to /tmp.
  EXPECT_EQ(QFileInfo(written).absolutePath(), QStringLiteral("/tmp"));
  EXPECT_TRUE(QFileInfo(written).isFile());
  // Stderr names the missing folder and the path actually used.
  EXPECT_EQ(finished.err,
            Line("提示: 临时文件夹“" + missing + "”不存在，题目文件已写到：\n" + written));
  // The tool must not create the missing folder.
  EXPECT_FALSE(QFileInfo::exists(missing));
  cleanup.remove();
}
#endif

TEST(CommandLine, VersionComesFromTheBuild) {
  const Finished finished = RunTandrel({"--version"});
  EXPECT_EQ(finished.exitCode, 0);
  // The version text comes from the build's version header, so the test never needs editing when
  // the version changes.
  EXPECT_EQ(S(finished.out), std::string("Tandrel ") + version::kText + "\n");
}

}  // namespace
}  // namespace tandrel::cli
