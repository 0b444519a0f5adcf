// The PDF export and the answer key through the real binary.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TandrelProcess.h"
#include "support/Files.h"

namespace tandrel::cli {
namespace {

using test_support::Finished;
using test_support::PdfPages;
using test_support::ReadBytes;
using test_support::RunTandrel;
using test_support::RunTool;
using test_support::Squeezed;

// Streams a QString into gtest failure messages, which take std::string.
std::string S(const QString& text) { return text.toStdString(); }

// An exercise of a page: its label and, on an answer page, the value of a ＋/－ chain and the
// result shown.
struct Shown {
  int label = 0;
  // Filled by ExercisesOn by applying each ＋/－ term left to right, and left empty when the text
  // after the label is not a completed sum, as with a blank or an empty answer.
  std::optional<long> value;
  // The number after "="; the answer-page check compares it with value, so a key whose sums do not
  // add up fails.
  std::optional<long> result;
};

// Labels ("7. ") of a page in reading order; on answer pages the sums are read too.
std::vector<Shown> ExercisesOn(const QString& page) {
  // Matches digits, a dot and whitespace, either at the start of the line or after whitespace.
  // "12. " counts as a label, but "3.5" or a digit glued to other text does not.
  static const QRegularExpression kLabel(QStringLiteral("(?:^|\\s)(\\d+)\\.\\s"));
  // Anchored at the text just after a label: two or three numbers joined by full-width ＋/－, then
  // "=" and a result. The (?!\.) lookahead refuses a number followed by a dot, so a single-digit
  // label such as "5. " after an empty "=" is not taken as the result.
  static const QRegularExpression kSum(QStringLiteral(
      "^\\s*(\\d+)\\s*([＋－])\\s*(\\d+)\\s*(?:([＋－])\\s*(\\d+)\\s*)?=\\s*(\\d+)(?!\\.)"));
  std::vector<Shown> shown;
  // Works one line at a time, so a label's sum is only looked for on that label's own line.
  for (const QString& line : page.split(u'\n')) {
    QRegularExpressionMatchIterator labels = kLabel.globalMatch(line);
    while (labels.hasNext()) {
      const QRegularExpressionMatch label = labels.next();
      Shown exercise{label.captured(1).toInt(), {}, {}};
      // kSum's ^ applies to the remainder after this label, so only the exercise this label
      // introduces is read. An operand written as a blank does not match and leaves value and
      // result empty.
      const QRegularExpressionMatch sum = kSum.match(line.mid(label.capturedEnd()));
      if (sum.hasMatch()) {
        long value = sum.captured(1).toLong();
        // Groups 2/3 hold the first operator and number, and 4/5 hold the optional second pair.
        // The loop stops early when group 4 is empty. Example: "12 － 5 ＋ 3 = 10" gives 12 − 5 + 3
        // = 10, which equals the result 10.
        for (int sign = 2; sign <= 4 && !sum.captured(sign).isEmpty(); sign += 2) {
          const long number = sum.captured(sign + 1).toLong();
          value += sum.captured(sign) == QStringLiteral("＋") ? number : -number;
        }
        exercise.value = value;
        exercise.result = sum.captured(6).toLong();
      }
      shown.push_back(exercise);
    }
  }
  return shown;
}

// One parameterised run: the extra arguments, the description the header must show, how many
// exercises to expect, and whether answer pages exist.
struct PdfCase {
  const char* name;
  QStringList arguments;
  QString description;
  int count;
  bool answers;
  bool renumbered;  // labels start from 1 on every page
};

// Makes gtest print a failing case by its name rather than by its bytes.
void PrintTo(const PdfCase& c, std::ostream* out) { *out << c.name; }

class PdfExport : public ::testing::TestWithParam<PdfCase> {};

// Every page carries the header, description, rating line and its number; every exercise is
// there once, numbered as chosen; answer pages follow only when asked for, and their sums add
// up.
TEST_P(PdfExport, WritesEveryExerciseOnceOnNumberedPages) {
  const PdfCase& c = GetParam();
  QTemporaryDir folder;
  // The upper-case extension is passed as given; stdout must echo exactly this path.
  const QString path = folder.filePath("sheet.PDF");
  const Finished finished = RunTandrel(
      QStringList{"generate", "--format", "pdf", "--seed", "9", "--output", path} + c.arguments,
      folder.path());
  ASSERT_EQ(finished.exitCode, 0) << S(finished.err);
  // The program prints only the written file's path, in native separators, followed by one
  // newline.
  EXPECT_EQ(finished.out, QDir::toNativeSeparators(path) + u'\n');
  EXPECT_FALSE(finished.err.contains(QStringLiteral("错误"))) << S(finished.err);
  // Only the PDF magic at the file's start is checked here; the content is checked through the
  // page texts.
  EXPECT_TRUE(ReadBytes(path).startsWith("%PDF-"));

  const QStringList pages = PdfPages(path);
  ASSERT_FALSE(pages.isEmpty());
  std::vector<int> worksheetLabels;
  std::vector<int> answerLabels;
  int worksheetPages = 0;
  for (qsizetype i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    // The header checks use squeezed text. ExercisesOn gets the raw page, because its patterns
    // depend on spaces and line breaks.
    const QString text = Squeezed(pages[i]);
    // The expected description is squeezed the same way, so both sides compare in one form.
    EXPECT_TRUE(text.contains(Squeezed(QStringLiteral("【说明：%1】").arg(c.description))));
    // The footer numbers pages from 1, against the total page count.
    EXPECT_TRUE(text.contains(QStringLiteral("第%1页/共%2页").arg(i + 1).arg(pages.size())));
    const std::vector<Shown> exercises = ExercisesOn(pages[i]);
    // An answer page is recognised by its leading "答案". Every exercise on it must carry a full sum
    // whose computed value equals the result shown.
    if (text.startsWith(QStringLiteral("答案"))) {
      for (const Shown& exercise : exercises) {
        answerLabels.push_back(exercise.label);
        ASSERT_TRUE(exercise.result.has_value()) << "answer " << exercise.label;
        EXPECT_EQ(exercise.value, exercise.result) << "answer " << exercise.label;
      }
      continue;
    }
    // Once any answer label has been collected, a further worksheet page fails the run, so answers
    // must follow all worksheet pages.
    ASSERT_EQ(answerLabels.size(), 0u) << "a worksheet page after the answers";
    ++worksheetPages;
    EXPECT_TRUE(text.startsWith(QStringLiteral("姓名：")));
    EXPECT_TRUE(text.contains(QStringLiteral("○你真棒○还不错○要加油")));
    // Each worksheet page must show at least one exercise.
    ASSERT_FALSE(exercises.empty());
    for (const Shown& exercise : exercises) worksheetLabels.push_back(exercise.label);
  }

  // Labels count on by one, from 1 on every page when renumbered; answers follow the same.
  ASSERT_EQ(worksheetLabels.size(), static_cast<std::size_t>(c.count));
  // Starts at 0, so the first label must be 1 whether or not pages are renumbered.
  int expected = 0;
  for (std::size_t i = 0; i < worksheetLabels.size(); ++i) {
    // A label of 1 restarts the count only when renumbered. Example: page 1 holds 1–20 and page 2
    // starts at 1, so expected resets to 1. Numbered throughout, that 1 would have to be 21 and
    // fails.
    expected = worksheetLabels[i] == 1 && c.renumbered ? 1 : expected + 1;
    EXPECT_EQ(worksheetLabels[i], expected) << "exercise " << i + 1;
  }
  if (!c.renumbered) {
    // Numbered throughout, the last label equals the total count.
    EXPECT_EQ(worksheetLabels.back(), c.count);
  }
  if (c.answers) {
    // Same labels in the same order, so the key holds exactly one entry for each exercise.
    EXPECT_EQ(answerLabels, worksheetLabels);
  } else {
    EXPECT_TRUE(answerLabels.empty());
    // Without answers, every page counted must be a worksheet page.
    EXPECT_EQ(worksheetPages, pages.size());
  }
}

// The last argument names each instance after PdfCase::name, so failures report, for example,
// VerticalFormsWithAnswers.
INSTANTIATE_TEST_SUITE_P(
    Generate, PdfExport,
    ::testing::Values(PdfCase{"VerticalFormsWithAnswers",
                              {"--count", "30", "--vertical", "--answers"},
                              "二个数运算：加法(20以内无进位加法),计算题",
                              30,
                              true,
                              true},
                      PdfCase{"RemaindersNumberedThroughout",
                              {"--ops", "div", "--div-digits", "2,1", "--div-mode", "remainder",
                               "--count", "13", "--per-row", "5", "--no-renumber-pages"},
                              "二个数运算：除法(2位数除以1位数,有余数),计算题",
                              13,
                              false,
                              false},
                      PdfCase{
                          "ThreeNumbersThirdBlankWithAnswers",
                          {"--ops", "add,sub", "--numbers", "3", "--add-limit", "100", "--blank",
                           "third", "--answers", "--count", "100"},
                          "三个数运算：加法(100以内无进位加法)、减法(10以内无退位减法),第三填空",
                          100,
                          true,
                          true},
                      PdfCase{"FirstBlankWithAnswersNumberedThroughout",
                              {"--blank", "first", "--answers", "--count", "150", "--per-row", "10",
                               "--no-renumber-pages"},
                              "二个数运算：加法(20以内无进位加法),第一填空",
                              150,
                              true,
                              false}),
    [](const ::testing::TestParamInfo<PdfCase>& info) { return std::string(info.param.name); });

// The PDF's fonts need the graphical part of Qt, which then draws off the screen; there is no
// desktop to open the file with, but it is written under its usual name.
TEST(PdfExportWithoutADisplay, WritesThePdfIntoTheTemporaryFolder) {
  QTemporaryDir folder;
  // No --output is given. The third argument lists the display variables the run goes without, and
  // the folder is the run's working folder.
  const Finished finished =
      RunTandrel({"generate", "--format=pdf", "--open", "--count", "5"}, folder.path(),
                 {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  ASSERT_EQ(finished.exitCode, 0) << S(finished.err);
  // stdout carries the written path; trimming drops the trailing newline before it is read as a
  // file.
  const QFileInfo written(finished.out.trimmed());
  EXPECT_EQ(written.absolutePath(), QDir(folder.path()).absolutePath());
  // The name is the fixed worksheet title, followed by 11 to 14 digits and an upper-case .PDF.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^题目列表[0-9]{11,14}\\.PDF$"))
                  .match(written.fileName())
                  .hasMatch())
      << S(written.fileName());
  const QStringList pages = PdfPages(written.filePath());
  ASSERT_EQ(pages.size(), 1);
  // Five labels on the single page, one for each of the five exercises asked for.
  EXPECT_EQ(ExercisesOn(pages[0]).size(), 5u);
}

// The answer key only adds to the text file: without it the file is what it always was.
TEST(AnswersOption, AppendsTheAnswerKeyToTheTextFile) {
  QTemporaryDir folder;
  // Both runs share seed 4 and every other argument, so their files can differ only by what
  // --answers adds. Each run writes its own file name in the same folder.
  const auto run = [&](const QString& name, const QStringList& extra) {
    const QString path = folder.filePath(name);
    const Finished finished =
        RunTandrel(QStringList{"generate", "--format", "text", "--blank", "first", "--count", "9",
                               "--seed", "4", "--output", path} +
                       extra,
                   folder.path());
    // EXPECT rather than ASSERT, because the lambda must still return the bytes it read.
    EXPECT_EQ(finished.exitCode, 0) << S(finished.err);
    return ReadBytes(path);
  };
  const QByteArray without = run("plain.TXT", {});
  const QByteArray with = run("answers.TXT", {"--answers"});
  ASSERT_FALSE(without.isEmpty());
  // The keyed file begins byte for byte with the plain one, so the key is only appended.
  EXPECT_TRUE(with.startsWith(without));

  // The text file is GBK-encoded. Decoding the bytes past the plain file's length yields the key
  // alone.
  QStringDecoder fromGbk("GBK");
  const QString key = fromGbk.decode(with.mid(without.size()));
  EXPECT_FALSE(QString(fromGbk.decode(without)).contains(QStringLiteral("答案")));
  EXPECT_TRUE(key.contains(QStringLiteral("答案")));
  // "1.  【4】＋ 3=7": every exercise once, the blank filled in and marked.
  static const QRegularExpression kFilled(
      QStringLiteral("(\\d+)\\.\\s*【(\\d+)】＋\\s*(\\d+)=(\\d+)"));
  std::vector<int> labels;
  for (const QRegularExpressionMatch& match : kFilled.globalMatch(key)) {
    labels.push_back(match.captured(1).toInt());
    // The number in 【】 is the filled-in blank, and the sum must hold with it.
    EXPECT_EQ(match.captured(2).toInt() + match.captured(3).toInt(), match.captured(4).toInt())
        << S(match.captured(0));
  }
  // Exactly nine labels, in order, so no exercise is missing or repeated.
  EXPECT_EQ(labels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The sheet names of a workbook, read from the file by Python's own zip reader.
QStringList SheetNames(const QString& path) {
  // Python opens the workbook as a zip, reads xl/workbook.xml and prints each sheet's name
  // attribute on its own line, in document order.
  const std::optional<QString> names =
      RunTool(QStringLiteral("python3"),
              {"-c",
               "import re, sys, zipfile\n"
               "book = zipfile.ZipFile(sys.argv[1]).read('xl/workbook.xml').decode()\n"
               "print('\\n'.join(re.findall(r'<sheet name=\"([^\"]*)\"', book)))",
               path});
  // A failed tool run gives an empty list, which then fails the comparison. trimmed drops the
  // trailing newline, so split leaves no empty last name.
  return names ? names->trimmed().split(u'\n') : QStringList{};
}

TEST(AnswersOption, AddsTheAnswerSheetToTheWorkbook) {
  QTemporaryDir folder;
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "--answers" : "without --answers");
    const QString path = folder.filePath(answers ? "answers.XLSX" : "plain.XLSX");
    QStringList arguments{"generate", "--format", "xlsx", "--count", "9", "--output", path};
    if (answers) arguments << "--answers";
    const Finished finished = RunTandrel(arguments, folder.path());
    ASSERT_EQ(finished.exitCode, 0) << S(finished.err);
    const QStringList expected =
        answers ? QStringList{"题目列表", "答案"} : QStringList{"题目列表"};
    // The order matters as well: the answer sheet must come after the exercise list.
    EXPECT_EQ(SheetNames(path), expected);
  }
}

}  // namespace
}  // namespace tandrel::cli
