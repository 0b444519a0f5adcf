// Presets on the command line, through the real binary: choosing, listing, saving, removing,
// the question when more exercises are asked than a preset has, and "题目不重复".
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
using test_support::ReadTextSheet;
using test_support::RunTandrel;
using test_support::Squeezed;
using test_support::TextSheet;

// Streams a QString into gtest failure messages.
std::string S(const QString& text) { return text.toStdString(); }

// Every exercise of a text worksheet's row lines, as written ("9＋4", "12－3－4"), a blank
// number as "_"; an exercise worked in step lines has no "=" on its own line.
QStringList ExercisesIn(const TextSheet& sheet) {
  // Captures one exercise: two or three operands, each a number, "_" or "( )", joined by ＋－×÷,
  // with an optional trailing "=" outside the capture.
  static const QRegularExpression kExercise(
      QStringLiteral("\\d+\\.\\s*((?:\\d+|_|\\(\\s*\\))\\s*[＋－×÷]\\s*(?:\\d+|_|\\(\\s*\\))"
                     "(?:\\s*[＋－×÷]\\s*(?:\\d+|_|\\(\\s*\\)))?)(?:\\s*=)?"));
  QStringList exercises;
  // The sheet's first three lines are skipped, so only its row lines are searched.
  for (std::size_t i = 3; i < sheet.lines.size(); ++i) {
    for (const QRegularExpressionMatch& match : kExercise.globalMatch(sheet.lines[i])) {
      // Spaces are removed first, so "( )" becomes "()" and then "_". Example: "( ) ＋ 4" gives
      // "_＋4", the same as a written "_".
      exercises << match.captured(1).remove(u' ').replace(QStringLiteral("()"),
                                                          QStringLiteral("_"));
    }
  }
  return exercises;
}

// Saved presets go to a configuration folder of the test's own.
class CommandLinePresets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
  }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  // A text worksheet of `arguments`, read back.
  TextSheet TextRun(QStringList arguments, Finished* finished = nullptr) {
    const QString path = m_output.filePath(QStringLiteral("sheet%1.txt").arg(++m_runs));
    arguments = QStringList{"generate", "--format", "text", "--output", path} + arguments;
    const Finished run = RunTandrel(arguments);
    if (finished) *finished = run;
    EXPECT_EQ(run.exitCode, 0) << S(run.err);
    return ReadTextSheet(path);
  }

  QTemporaryDir m_config;
  QTemporaryDir m_output;
  int m_runs = 0;
};

TEST_F(CommandLinePresets, ListNamesEveryPresetWithItsCount) {
  // The configuration folder is empty here, so only built-in presets and their headings are
  // listed.
  const Finished listed = RunTandrel({"generate", "--list-presets"});
  ASSERT_EQ(listed.exitCode, 0) << S(listed.err);
  const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
  // A lower bound only, since the list counts heading lines as well as presets.
  EXPECT_GE(lines.size(), 40);
  EXPECT_TRUE(lines.contains(
      QStringLiteral("rj-1a-9-plus\t人教版一年级上册 · 20以内的进位加法：9加几\t15")))
      << S(listed.out);
  EXPECT_TRUE(lines.contains(
      QStringLiteral("rj-2b-remainder\t人教版二年级下册 · 有余数的除法：有余数的除法\t324")))
      << S(listed.out);
  EXPECT_TRUE(
      lines.contains(QStringLiteral("rj2-1b-add-carry\t人教版（新版）一年级下册 · "
                                    "100以内的笔算加、减法：100以内进位加法（笔算）\t1332")))
      << S(listed.out);
  // Grouped by edition and term: each preset line stands under the headings of its own. The
  // older books' titles, which the sheets print, stay as they were, without "（旧版）".
  QString edition;
  QString term;
  QStringList editions;
  for (const QString& line : lines) {
    if (line.startsWith(QStringLiteral("== "))) {
      // Headings look like "== name ==" and "-- name --"; mid(3, size − 6) drops the three
      // characters at each end.
      edition = line.mid(3, line.size() - 6);
      editions << edition;
      term.clear();
    } else if (line.startsWith(QStringLiteral("-- "))) {
      term = line.mid(3, line.size() - 6);
      // A term heading must start with the name of the edition it stands under.
      EXPECT_TRUE(term.startsWith(edition)) << S(line);
    } else {
      const QString title = line.section(u'\t', 1, 1);
      // The second tab field of a preset line is its title. It must start with its term heading,
      // with "（旧版）" taken out, followed by " · ".
      EXPECT_TRUE(title.startsWith(QString(term).remove(QStringLiteral("（旧版）")) +
                                   QStringLiteral(" · ")))
          << S(line);
    }
  }
  EXPECT_EQ(editions, (QStringList{"人教版（旧版）", "人教版（新版）", "北师大版（旧版）",
                                   "北师大版（新版）", "苏教版（旧版）", "苏教版（新版）"}));
}

TEST_F(CommandLinePresets, APresetFillsTheWorksheetWithDistinctExercisesOfItsKind) {
  // 15 is the number of distinct exercises this preset has, as its listing line shows.
  const TextSheet sheet = TextRun({"--preset", "rj-1a-9-plus", "--count", "15", "--vertical"});
  EXPECT_EQ(sheet.Description(), " 【说明：人教版一年级上册 · 20以内的进位加法：9加几,计算题】");
  EXPECT_TRUE(sheet.hasVerticalForms);
  const QStringList exercises = ExercisesIn(sheet);
  ASSERT_EQ(exercises.size(), 15) << S(exercises.join(u' '));
  // 15 distinct strings among 15 exercises means no repeats.
  EXPECT_EQ(QSet<QString>(exercises.begin(), exercises.end()).size(), 15);
  for (const QString& exercise : exercises) {
    const QStringList numbers = exercise.split(QStringLiteral("＋"));
    ASSERT_EQ(numbers.size(), 2) << S(exercise);
    EXPECT_TRUE(numbers[0] == u"9" || numbers[1] == u"9") << S(exercise);
    // Each exercise is two numbers joined by ＋, one of them 9, with a sum above 10.
    EXPECT_GT(numbers[0].toInt() + numbers[1].toInt(), 10) << S(exercise);
  }
}

TEST_F(CommandLinePresets, EveryExportTakesAPreset) {
  for (const char* format : {"xlsx", "pdf"}) {
    SCOPED_TRACE(format);
    const QString path = m_output.filePath(QStringLiteral("preset.") + QLatin1String(format));
    const Finished run = RunTandrel({"generate", "--preset", "rj-2b-remainder", "--format", format,
                                     "--vertical", "--answers", "--count", "40", "--output", path});
    ASSERT_EQ(run.exitCode, 0) << S(run.err);
    // A size floor only, to check that something substantial was written.
    EXPECT_GT(QFileInfo(path).size(), 1000);
    if (QLatin1String(format) == QLatin1String("pdf")) {
      const QStringList pages = PdfPages(path);
      // At least two pages, because --answers adds answer pages after the worksheet.
      ASSERT_GE(pages.size(), 2);
      EXPECT_TRUE(Squeezed(pages.front())
                      .contains(QStringLiteral("人教版二年级下册·有余数的除法：有余数的除法")))
          << S(pages.front());
      EXPECT_TRUE(pages.front().contains(QStringLiteral("÷")));
    }
  }
}

// The export a saved preset chose is part of the line that the program reads before it decides
// what to load: a PDF is drawn, without a display, into the temporary folder. Without a
// runtime folder of the session the drawing needs one of its own, and leaves nothing behind
// and nothing on the terminal.
TEST_F(CommandLinePresets, ASavedPresetThatChoseAPdfMakesOne) {
  // The saved preset records the PDF format, so the later run gives only --preset and no --format.
  const Finished saved = RunTandrel(
      {"generate", "--save-preset", "mine", "--ops", "add", "--count", "10", "--format", "pdf"});
  ASSERT_EQ(saved.exitCode, 0) << S(saved.err);
  const Finished run = RunTandrel({"generate", "--preset", "mine", "--seed", "4"}, m_output.path(),
                                  {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"});
  ASSERT_EQ(run.exitCode, 0) << S(run.err);
  // Nothing on stderr, not even a warning from drawing without a display.
  EXPECT_EQ(run.err, QString());
  // The run's working folder is m_output. A single entry means the PDF alone, with no runtime
  // folder left behind.
  EXPECT_EQ(QDir(m_output.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
  const QString path = QDir::fromNativeSeparators(run.out.trimmed());
  EXPECT_TRUE(path.startsWith(m_output.path())) << S(path);
  EXPECT_TRUE(path.endsWith(QStringLiteral(".PDF"))) << S(path);
  const QStringList pages = PdfPages(path);
  ASSERT_EQ(pages.size(), 1) << S(run.err);
  const QString page = Squeezed(pages.front());
  // "10." present and "11." absent means exactly ten exercises, the count saved with the preset.
  EXPECT_TRUE(page.contains(QStringLiteral("10.")) && !page.contains(QStringLiteral("11.")))
      << S(page);
}

TEST_F(CommandLinePresets, MoreThanThePresetHasIsAskedAndRepeatsNeverStandSideBySide) {
  const QString path = m_output.filePath(QStringLiteral("twenty.txt"));
  const QStringList arguments{"generate", "--preset", "rj-1a-9-plus", "--count", "20",
                              "--format", "text",     "--output",     path};
  const Finished refused = RunTandrel(arguments);
  // Exit code 2 with the question, and no file written; --yes then answers it.
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("这类题目只有 15 道不重复的题，是否允许重复？")))
      << S(refused.err);
  EXPECT_FALSE(QFileInfo::exists(path));

  Finished allowed;
  const TextSheet sheet = TextRun({"--preset", "rj-1a-9-plus", "--count", "20", "--yes"}, &allowed);
  const QStringList exercises = ExercisesIn(sheet);
  ASSERT_EQ(exercises.size(), 20);
  // All 15 come first; the last 5 repeat, none beside itself.
  EXPECT_EQ(QSet<QString>(exercises.begin(), exercises.begin() + 15).size(), 15);
  // Neighbouring exercises are never equal, even among the repeats.
  for (qsizetype i = 1; i < exercises.size(); ++i) EXPECT_NE(exercises[i], exercises[i - 1]);
}

TEST_F(CommandLinePresets, RefusedChoices) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString error;
  };
  const std::vector<Case> cases{
      {"unknown_preset", {"--preset", "nope"}, QStringLiteral("未知的题目模板：nope")},
      {"operation_limit_beside_a_preset",
       {"--preset", "rj-1a-9-plus", "--add-limit", "50"},
       QStringLiteral("选项 --add-limit 在当前的选择下不能使用")},
      {"step_lines_of_two_numbers",
       {"--preset", "rj-1a-9-plus", "--form", "steps"},
       QStringLiteral(
           "题目模板“rj-1a-9-plus”不能这样出题：脱式计算要分步计算，只能用于三个数的题")},
      {"a_third_number_of_two",
       {"--preset", "rj-1a-9-plus", "--blank", "third"},
       QStringLiteral("空在第三个数，但这里的题只有两个数")},
      {"a_fill_in_in_columns",
       {"--preset", "rj-2a-add-carry", "--form", "vertical", "--blank", "second"},
       QStringLiteral("填空题只以横式出题，竖式计算只用于计算题")},
      {"vertical_forms_beside_a_written_form",
       {"--preset", "rj-2a-add-carry", "--form", "vertical", "--vertical"},
       QStringLiteral(
           "选项 --vertical 只给横式的题加竖式，题目模板“rj-2a-add-carry”这里已是竖式计算")},
      {"form_without_a_preset",
       {"--ops", "add", "--form", "vertical"},
       QStringLiteral("选项 --form 只用于题目模板（--preset）")},
      {"any_number_without_a_preset",
       {"--ops", "add", "--blank", "any"},
       QStringLiteral("选项 --blank any（任一填空）只用于题目模板")},
      {"unknown_form",
       {"--preset", "rj-1a-9-plus", "--form", "column"},
       QStringLiteral("选项 --form 的值“column”无效，可用：rows、vertical、steps")},
      {"removing_what_was_never_saved",
       {"--remove-preset", "从未保存"},
       QStringLiteral("没有名为“从未保存”的已保存题目模板")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Each case runs after "generate --format text". A refusal exits 2, names its reason on stderr
    // and prints nothing on stdout.
    const Finished run = RunTandrel(QStringList{"generate", "--format", "text"} + row.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(row.error)) << S(run.err);
    EXPECT_TRUE(run.out.isEmpty()) << S(run.out);
  }
}

// The line chooses a preset's blank and form over its own; the description names a form only
// when it is not rows.
TEST_F(CommandLinePresets, TheLineChoosesAPresetsBlankAndForm) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString form;
    int blank;                          // the part of each exercise left blank, -1 for the result
    std::optional<bool> verticalForms;  // a written or step-lines form is the writers' business
  };
  // "--blank second" puts "_" at operand 1 and "third" at operand 2. Cases without --blank expect
  // no operand blank (-1).
  const std::vector<Case> cases{
      {"second_number", {"--preset", "rj-1a-9-plus", "--blank", "second"}, "填空题", 1, false},
      {"third_number", {"--preset", "rj-1a-chain-10", "--blank", "third"}, "填空题", 2, false},
      {"rows_with_vertical_forms",
       {"--preset", "rj-1a-9-plus", "--form", "rows", "--vertical"},
       "计算题",
       -1,
       true},
      {"written",
       {"--preset", "rj-2a-add-carry", "--form", "vertical"},
       "竖式计算",
       -1,
       std::nullopt},
      {"step_lines",
       {"--preset", "rj-2a-times-plus", "--form", "steps"},
       "脱式计算",
       -1,
       std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Twelve exercises for each case, counted back from the sheet.
    const TextSheet sheet = TextRun(row.arguments + QStringList{"--count", "12"});
    EXPECT_TRUE(sheet.Description().endsWith(u',' + row.form + QStringLiteral("】")))
        << S(sheet.Description());
    if (row.verticalForms) {
      EXPECT_EQ(sheet.hasVerticalForms, *row.verticalForms);
    }
    const QStringList exercises = ExercisesIn(sheet);
    EXPECT_EQ(exercises.size(), 12) << S(exercises.join(u' '));
    for (const QString& exercise : exercises) {
      // Operands are split at any operator. Only the one at row.blank may be "_"; with −1, none
      // may. Example: "9＋_" with blank 1 gives ["9", "_"].
      const QStringList numbers = exercise.split(QRegularExpression(QStringLiteral("[＋－×÷]")));
      for (qsizetype i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i] == u"_", i == row.blank) << S(exercise);
      }
    }
  }

  // Saved with the preset, the choices come back on the line that uses them.
  ASSERT_EQ(RunTandrel({"generate", "--preset", "rj-1a-chain-10", "--form", "steps",
                        "--save-preset", "脱式"})
                .exitCode,
            0);
  const Finished listed = RunTandrel({"generate", "--list-presets"});
  EXPECT_TRUE(
      listed.out.contains(QStringLiteral("脱式\t已保存：--preset rj-1a-chain-10 --form steps")))
      << S(listed.out);
  EXPECT_TRUE(TextRun({"--preset", "脱式"}).Description().endsWith(QStringLiteral(",脱式计算】")));
}

TEST_F(CommandLinePresets, SavedPresetsAreListedUsedAndRemoved) {
  const Finished saved = RunTandrel({"generate", "--preset", "rj-2a-times-2-6", "--count", "30",
                                     "--per-row", "5", "--save-preset", "乘法练习"});
  ASSERT_EQ(saved.exitCode, 0) << S(saved.err);
  // Saving creates the presets file under the configuration folder set in SetUp.
  const QString file = m_config.filePath(QStringLiteral("tandrel/presets.json"));
  ASSERT_TRUE(QFileInfo::exists(file)) << S(file);
  // The window's own options can be saved as well.
  ASSERT_EQ(
      RunTandrel({"generate", "--ops", "add,sub", "--add-limit", "50", "--save-preset", "加减"})
          .exitCode,
      0);

  const Finished listed = RunTandrel({"generate", "--list-presets"});
  const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  // Saved presets come last in the list, in the order they were saved, each showing the options it
  // stores.
  EXPECT_EQ(lines[lines.size() - 2],
            QStringLiteral("乘法练习\t已保存：--preset rj-2a-times-2-6 --count 30 --per-row 5"));
  EXPECT_EQ(lines.back(), QStringLiteral("加减\t已保存：--ops add,sub --add-limit 50"));

  // A later option wins over the saved one.
  const TextSheet sheet = TextRun({"--preset", "乘法练习", "--count", "12"});
  // --count 12 replaces the saved 30, while the saved --per-row 5 still shapes the first row.
  EXPECT_EQ(sheet.Description(),
            " 【说明：人教版二年级上册 · 表内乘法（一）：表内乘法（2~6）,计算题】");
  EXPECT_EQ(ExercisesIn(sheet).size(), 12);
  ASSERT_FALSE(sheet.rows.empty());
  EXPECT_EQ(sheet.rows.front().size(), 5u);
  const TextSheet own = TextRun({"--preset", "加减", "--count", "8"});
  EXPECT_TRUE(own.Description().contains(QStringLiteral("50以内"))) << S(own.Description());

  const Finished removed = RunTandrel({"generate", "--remove-preset", "乘法练习"});
  ASSERT_EQ(removed.exitCode, 0) << S(removed.err);
  EXPECT_FALSE(RunTandrel({"generate", "--list-presets"}).out.contains(QStringLiteral("乘法练习")));
  // Once removed, the name is unknown, and using it exits 2 like any unknown preset.
  EXPECT_EQ(RunTandrel({"generate", "--preset", "乘法练习"}).exitCode, 2);
}

// Programs saving presets at the same moment each read the file again under the lock, so
// every name is kept; a program killed while it saves leaves a whole file behind.
TEST_F(CommandLinePresets, ProgramsSavingAtOnceKeepEveryName) {
  // Starts the program without waiting, so all sixteen saves run at the same time.
  auto start = [](const QString& name) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(TANDREL_BINARY),
                   {"generate", "--ops", "add", "--count", "20", "--save-preset", name});
    return process;
  };
  std::vector<std::unique_ptr<QProcess>> running;
  QStringList names;
  for (int i = 0; i < 16; ++i) {
    names << QStringLiteral("同时%1").arg(i);
    running.push_back(start(names.back()));
  }
  for (const auto& process : running) {
    // All sixteen must finish with exit code 0.
    ASSERT_TRUE(process->waitForFinished(60000));
    EXPECT_EQ(process->exitCode(), 0) << S(QString::fromLocal8Bit(process->readAllStandardError()));
  }
  // Saves killed at different moments of their run.
  running.clear();
  for (int i = 0; i < 6; ++i) running.push_back(start(QStringLiteral("中断%1").arg(i)));
  for (int i = 0; i < 6; ++i) {
    // The i-th save is killed after 5·i ms, so the kills land at different points of a save, the
    // first at once.
    QThread::msleep(static_cast<unsigned long>(5 * i));
    running[static_cast<std::size_t>(i)]->kill();
    running[static_cast<std::size_t>(i)]->waitForFinished(60000);
  }

  // The file must still be readable after the kills: listing exits 0 and keeps all sixteen names.
  // The killed saves may or may not appear.
  const Finished listed = RunTandrel({"generate", "--list-presets"});
  ASSERT_EQ(listed.exitCode, 0) << S(listed.err);
  for (const QString& name : names) {
    // Bounded by a newline and a tab, so "同时1" is not found inside "同时10".
    EXPECT_TRUE(listed.out.contains(u'\n' + name + u'\t')) << S(name);
  }
}

// A saved-presets file that cannot be read is named with its reason wherever presets are
// used, and is never replaced.
TEST_F(CommandLinePresets, AnUnreadablePresetsFileIsNamedWithItsReason) {
  const QString file = m_config.filePath(QStringLiteral("tandrel/presets.json"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  struct Case {
    const char* name;
    std::function<bool()> make;
    const char* reason;
  };
  // Returns a closure that writes `bytes` into the presets file when the case is made.
  const auto write = [&file](const QByteArray& bytes) {
    return [&file, bytes] {
      QFile out(file);
      return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
  };
  std::vector<Case> cases = {
      {"not JSON", write("{\"saved\": [\n  {\"name\": \"a\"\n"), "第 3 行：对象缺少右花括号 }"},
      {"too large", write(QByteArray(3 * 1024 * 1024, ' ')), "文件太大（这种文件最多 2 MB）"},
      {"a folder", [&file] { return QDir().mkdir(file); }, "这是一个文件夹，不是文件"},
  };
#ifdef Q_OS_UNIX
  cases.push_back({"a pipe",
                   [&file] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; },
                   "不是普通文件（而是管道、设备或套接字）"});
#endif
  const std::string native = S(QDir::toNativeSeparators(file));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears whatever the previous case left, whether a file or a folder, so make() starts from
    // nothing.
    QFile::remove(file);
    QDir().rmdir(file);
    ASSERT_TRUE(c.make());
    const QFileInfo before(file);
    std::vector<Finished> runs;
    // Listing counts every built-in preset, which takes a while: once is enough.
    if (&c == &cases.front()) {
      const Finished listed = RunTandrel({"generate", "--list-presets"});
      // Listing exits 2 but still prints the built-in presets.
      EXPECT_EQ(listed.exitCode, 2);
      EXPECT_TRUE(listed.out.contains(QStringLiteral("rj-1a-9-plus\t"))) << "the built-in stay";
      runs.push_back(listed);
    }
    // Choosing a preset exits 2 and saving exits 1. Both, like the listing, must name the file's
    // native path and the reason.
    const Finished chosen = RunTandrel({"generate", "--preset", "ok"});
    EXPECT_EQ(chosen.exitCode, 2);
    const Finished saved = RunTandrel({"generate", "--save-preset", "新的", "--count", "5"});
    EXPECT_EQ(saved.exitCode, 1);
    runs.push_back(chosen);
    runs.push_back(saved);
    for (const Finished& run : runs) {
      EXPECT_TRUE(run.err.contains(QString::fromStdString(native))) << S(run.err);
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << S(run.err);
    }
    const QFileInfo after(file);
    // Same size and same kind afterwards, so the bad file was not replaced.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.isDir(), before.isDir());
  }
}

// A name must fit on one line of the list and must not hide a built-in preset.
TEST_F(CommandLinePresets, NamesThatCannotServeAreRefused) {
  struct Case {
    QString name;
    const char* reason;
  };
  // The 41-character name is one over the limit; "  " is refused as empty.
  const std::vector<Case> cases = {
      {QStringLiteral("a\tb"), "不能有换行符、制表符等控制字符"},
      {QStringLiteral("两行\n名称"), "不能有换行符、制表符等控制字符"},
      {QString(41, u'长'), "名称太长：最多 40 个字"},
      {QStringLiteral("rj-1a-9-plus"), "是内置题目模板的代号"},
      {QStringLiteral("  "), "名称不能为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(c.name));
    const Finished refused = RunTandrel({"generate", "--save-preset", c.name, "--count", "5"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.reason))) << S(refused.err);
  }
  // No refused name created the presets file.
  EXPECT_FALSE(QFileInfo::exists(m_config.filePath(QStringLiteral("tandrel/presets.json"))));
  const Finished longest =
      RunTandrel({"generate", "--save-preset", QString(40, u'长'), "--count", "5"});
  EXPECT_EQ(longest.exitCode, 0) << S(longest.err);
}

// The window's own options with "题目不重复": the carry sums within 20 run out, and the message
// says how many different ones there were.
TEST_F(CommandLinePresets, NoRepeatRedrawsAndSaysHowManyDistinctThereWere) {
  // With a fixed seed, the plain run of 100 carry sums within 20 has fewer than 60 distinct
  // exercises.
  const QStringList carry{"--ops", "add",     "--add-limit", "20",     "--add-mode",
                          "carry", "--count", "100",         "--seed", "11"};
  const QStringList plain = ExercisesIn(TextRun(carry));
  EXPECT_LT(QSet<QString>(plain.begin(), plain.end()).size(), 60);

  Finished run;
  const QStringList exercises = ExercisesIn(TextRun(carry + QStringList{"--no-repeat"}, &run));
  ASSERT_EQ(exercises.size(), 100);
  const qsizetype distinct = QSet<QString>(exercises.begin(), exercises.end()).size();
  static const QRegularExpression kFound(
      QStringLiteral("只找到 (\\d+) 道不重复的题，另有 (\\d+) 道"));
  // With --no-repeat, stderr reports the distinct exercises found and how many more were added.
  const QRegularExpressionMatch found = kFound.match(run.err);
  ASSERT_TRUE(found.hasMatch()) << S(run.err);
  // The reported count must equal the distinct exercises on the sheet, and the other number must
  // make up the rest of the 100.
  EXPECT_EQ(found.captured(1).toInt(), distinct);
  EXPECT_EQ(found.captured(2).toInt(), 100 - distinct);
  // Redrawing must give more distinct exercises than the plain run did.
  EXPECT_GT(distinct, QSet<QString>(plain.begin(), plain.end()).size());
}

}  // namespace
}  // namespace tandrel::cli
