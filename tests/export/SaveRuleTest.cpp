// Every file the program writes is saved by one rule, whatever it holds (worksheets of every
// format, sheet templates, saved presets): symbolic links are followed, permissions kept,
// leftovers of killed saves removed, devices and pipes written through or refused but never
// replaced, a write that stops half-way or a full disk keeps the older file, and failures are
// named in Chinese.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/SheetJournal.h"
#include "export/ExportRun.h"
#include "export/WriterFactory.h"
#include "files/PlatformFiles.h"
#include "files/RuntimeFolder.h"
#include "sections/SheetGeneration.h"
#include "stores/SavedPresetStore.h"
#include "stores/SheetTemplateFiles.h"
#include "support/FailingDialogs.h"
#include "support/Files.h"
#include "support/GenerateFromChoices.h"
#include "support/SheetPlans.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace tandrel {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;

// The savers of every file the program writes.
struct Saver {
  const char* name;
  const char* suffix;
  QByteArray older;    // a file of this kind that the save replaces
  QByteArray mark;     // found in every file this saver writes, never in `older`
  bool sameBytesEach;  // the same contents always give the same bytes
  // A device or a pipe is written through; otherwise it is refused and kept.
  bool writesThrough;
  // Saves to `path` a file that fills a pipe when `large`; the reason when it did not.
  std::function<std::optional<std::string>(const QString& path, bool large)> save;
};

// The PDF's fonts are found through the graphical part of Qt, whose application object is
// made once, on the main thread, before any test looks at what the terminal shows.
class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "export_save_tests";
    static char* argv[] = {name, nullptr};
    m_runtime = std::make_unique<PrivateRuntimeFolder>();
    m_application = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override {
    m_application.reset();
    m_runtime.reset();
  }

 private:
  std::unique_ptr<PrivateRuntimeFolder> m_runtime;
  std::unique_ptr<QGuiApplication> m_application;
};
[[maybe_unused]] const auto* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

GeneratedWorksheet Worksheet(ExportKind kind, bool large) {
  WindowChoices choices;
  choices.exportKind = kind;
  choices.countText = large ? "1000" : "20";
  choices.vertical = large;
  return *test_support::GenerateFromChoices(choices, 7);
}

// The writer's reason when the file was not written.
std::optional<std::string> SaveWorksheet(ExportKind kind, const QString& path, bool large) {
  const GeneratedWorksheet worksheet = Worksheet(kind, large);
  const std::unique_ptr<WorksheetWriter> writer = MakeWriter(worksheet).value();
  NullProgress progress;
  WriteRows(worksheet, *writer, progress);
  return writer->Save(path);
}

std::optional<std::string> Utf8(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return text->toStdString();
}

std::optional<std::string> SaveTemplate(const QString& path, bool) {
  return Utf8(sections::SaveSheetTemplate(test_support::TwoSectionPlan(), path));
}

std::optional<std::string> SavePreset(const QString& path, bool) {
  QStringList options;
  for (int i = 0; i < 20; ++i) options << QStringLiteral("--count") << QString::number(i + 1);
  QString error;
  if (kinds::SavedPresetStore(path).Save({QStringLiteral("mine"), options}, &error)) {
    return std::nullopt;
  }
  return error.toStdString();
}

// The journal remembers one numbered copy of a sheet of two sections.
std::optional<std::string> RememberACopy(const QString& path, bool) {
  const sections::SheetPlan plan = test_support::TwoSectionPlan();
  test_support::FailingDialogs dialogs;
  NullProgress progress;
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, nullptr, 5, dialogs, progress);
  if (!copies) return "no copies";
  return Utf8(SheetJournal(path, nullptr).Remember(*copies, plan, QDateTime::currentDateTime()));
}

const QByteArray kOlderPresets = R"({"saved": [{"name": "older", "options": []}]})";

const Saver kSavers[] = {
    {"text", ".TXT", "older", "\xd0\xd5\xc3\xfb", true, true,  // "姓名" in GBK
     [](const QString& path, bool large) { return SaveWorksheet(ExportKind::Text, path, large); }},
    {"workbook", ".XLSX", "older", "PK", true, true,
     [](const QString& path, bool large) {
       return SaveWorksheet(ExportKind::Workbook, path, large);
     }},
    {"pdf", ".PDF", "older", "%PDF", false, true,
     [](const QString& path, bool large) { return SaveWorksheet(ExportKind::Pdf, path, large); }},
    {"sheet template", ".json", "older", "\"numbering\"", true, true, SaveTemplate},
    // The saved presets are read before they are written: only a regular file will do.
    {"saved presets", ".json", kOlderPresets, "\"mine\"", true, false, SavePreset},
    // So is the journal of sheets made.
    {"sheet journal", ".json", R"({"version": 1, "sheets": []})", "\"number\"", false, false,
     RememberACopy},
};

bool IsA(const Saver& saver, const QByteArray& bytes) { return bytes.contains(saver.mark); }

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The entries a save leaves, apart from the lock file of the saved presets.
QStringList Entries(const QString& folder) {
  QStringList entries =
      QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  entries.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });
  return entries;
}

std::string S(const QString& text) { return text.toStdString(); }

#ifdef Q_OS_UNIX

mode_t ModeOf(const QString& path, bool followLinks = true) {
  struct stat facts {};
  const QByteArray native = QFile::encodeName(path);
  const int result =
      followLinks ? ::stat(native.constData(), &facts) : ::lstat(native.constData(), &facts);
  return result == 0 ? facts.st_mode : 0;
}

// Sets the process's umask for as long as it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
  ~Umask() { ::umask(m_old); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t m_old;
};

TEST(SaveRule, FollowsSymlinksAndKeepsPermissions) {
  const Umask umask(027);
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real") + saver.suffix);
    const QString link = folder.filePath(QStringLiteral("link") + saver.suffix);
    const QString fresh = folder.filePath(QStringLiteral("fresh") + saver.suffix);
    ASSERT_TRUE(Write(real, saver.older));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QFileInfo(real).fileName(), link));  // a relative link

    ASSERT_EQ(saver.save(link, false), std::nullopt);
    ASSERT_EQ(saver.save(fresh, false), std::nullopt);

    EXPECT_TRUE(S_ISLNK(ModeOf(link, false))) << "the link itself stays";
    EXPECT_TRUE(IsA(saver, test_support::ReadBytes(real))) << "the target holds the new file";
    EXPECT_EQ(ModeOf(real) & 07777, 0600u);
    EXPECT_EQ(ModeOf(fresh) & 07777, 0640u) << "a new file as the user's umask makes it";
    EXPECT_EQ(Entries(folder.path()).size(), 3);
  }
}

TEST(SaveRule, LeftoversOfKilledSavesOfTheSameFileAreRemoved) {
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    QTemporaryDir folder;
    const QString name = QStringLiteral("sheet") + saver.suffix;
    const QString path = folder.filePath(name);
    const QStringList abandoned{name + ".tandrel-a1B2c3.part", name + ".tandrel-ZZZZZZ.part"};
    const QStringList kept{name + ".tandrel-abc.part",  // not a name this program makes
                           "other" + QString(saver.suffix) + ".tandrel-a1B2c3.part",  // other
                           name + ".tandrel-held00.part"};  // a save still running
    for (const QString& leftover : abandoned + kept.mid(0, 2)) {
      ASSERT_TRUE(Write(folder.filePath(leftover), "partial"));
    }
    platform::OutputFile running;
    ASSERT_FALSE(platform::CreateNewFile(folder.filePath(kept[2]), running));

    ASSERT_EQ(saver.save(path, false), std::nullopt);

    QStringList expected = kept;
    expected << name;
    expected.sort();
    EXPECT_EQ(Entries(folder.path()), expected);
  }
}

// A reader of the pipe that keeps it open for writing as well until the save is done, so
// that it neither sees the end too early nor waits for a writer that never comes.
class PipeReader {
 public:
  explicit PipeReader(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    m_read = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
    m_holdOpen = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
    ::fcntl(m_read, F_SETFL, ::fcntl(m_read, F_GETFL) & ~O_NONBLOCK);
    m_thread = std::thread([this] {
      char buffer[65536];
      ssize_t got = 0;
      while ((got = ::read(m_read, buffer, sizeof buffer)) > 0) m_bytes.append(buffer, got);
    });
  }
  // Everything written, once every writer has closed.
  QByteArray Finish() {
    ::close(m_holdOpen);
    m_thread.join();
    ::close(m_read);
    return m_bytes;
  }

 private:
  int m_read = -1;
  int m_holdOpen = -1;
  std::thread m_thread;
  QByteArray m_bytes;
};

TEST(SaveRule, DevicesAndPipesAreWrittenThroughNeverReplaced) {
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe") + saver.suffix);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    PipeReader reader(pipe);
    const std::optional<std::string> piping = saver.save(pipe, true);  // fills the pipe
    const QByteArray piped = reader.Finish();
    if (saver.writesThrough) {
      EXPECT_EQ(piping, std::nullopt);
      EXPECT_TRUE(IsA(saver, piped));
      if (saver.sameBytesEach) {
        const QString regular = folder.filePath(QStringLiteral("regular") + saver.suffix);
        ASSERT_EQ(saver.save(regular, true), std::nullopt);
        EXPECT_EQ(piped, test_support::ReadBytes(regular));
        QFile::remove(regular);
      }
    } else {
      EXPECT_THAT(piping, Optional(HasSubstr("不是普通文件")));
      EXPECT_EQ(piped, QByteArray());
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));

    // The null device, made anew where the system allows it.
    const QString device = folder.filePath(QStringLiteral("null") + saver.suffix);
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
      if (saver.writesThrough) {
        EXPECT_EQ(saver.save(device, false), std::nullopt);
      } else {
        EXPECT_THAT(saver.save(device, false), Optional(HasSubstr("不是普通文件")));
      }
      EXPECT_TRUE(S_ISCHR(ModeOf(device)));
    }
    EXPECT_EQ(Entries(folder.path()).filter(QStringLiteral(".part")), QStringList());
  }
}

TEST(SaveRule, APipeThatNobodyReadsIsRefusedAtOnce) {
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe") + saver.suffix);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto saving = std::async(std::launch::async, [&] { return saver.save(pipe, false); });
    if (saving.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      PipeReader release(pipe);  // lets the waiting save go before failing
      release.Finish();
      FAIL() << "the save waited for a reader";
    }
    EXPECT_THAT(saving.get(), Optional(HasSubstr(saver.writesThrough ? "没有程序在读取这个管道。"
                                                                     : "不是普通文件")));
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
  }
}

// The reason without the paths it names: the words the user reads.
std::string WordsOf(std::string reason, const QStringList& paths) {
  for (const QString& path : paths) {
    const std::string native = S(QDir::toNativeSeparators(path));
    for (std::size_t at = reason.find(native); at != std::string::npos; at = reason.find(native)) {
      reason.erase(at, native.size());
    }
  }
  return reason;
}

// A file size limit of the process, as a full disk shows itself to a program without root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

// A write that stops half-way keeps the older file whole, leaves nothing behind and says why
// in Chinese, without a library's own words on the terminal.
TEST(SaveRule, AWriteThatStopsHalfWayKeepsTheOlderFile) {
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    QTemporaryDir folder;
    const QString name = QStringLiteral("sheet") + saver.suffix;
    const QString path = folder.filePath(name);
    ASSERT_TRUE(Write(path, saver.older));
    std::optional<std::string> failure;
    ::testing::internal::CaptureStderr();
    {
      const FileSizeLimit limit(200);  // every file here is longer
      failure = saver.save(path, false);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(failure, std::nullopt);
    EXPECT_THAT(WordsOf(*failure, {path, folder.path()}), Not(ContainsRegex("[A-Za-z]{3}")));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(test_support::ReadBytes(path), saver.older);
    EXPECT_EQ(Entries(folder.path()), QStringList{name});
  }
}

// Runs a system command; false when it cannot or fails.
bool RunCommand(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// A small disk of its own, mounted where the system lets this process mount one.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& options) {
    m_mounted = m_folder.isValid() &&
                RunCommand("mount", {"-t", "tmpfs", "-o", options, "tmpfs", m_folder.path()});
  }
  ~SmallDisk() {
    if (m_mounted) RunCommand("umount", {m_folder.path()});
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return m_mounted; }
  QString Path(const QString& name) const { return m_folder.filePath(name); }
  QString Folder() const { return QDir::toNativeSeparators(m_folder.path()); }

 private:
  QTemporaryDir m_folder;
  bool m_mounted = false;
};

// A full disk and a read-only one say so, keep the older file and leave nothing behind; the
// library's own complaints stay off the terminal.
// Fills what is left of the disk around `folder` with a file of its own.
bool FillDisk(const QString& folder) {
  QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
  if (!filler.open(QIODevice::WriteOnly)) return false;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
  return true;
}

TEST(SaveRule, FullAndReadOnlyDisksKeepTheOlderFile) {
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    const QString name = QStringLiteral("sheet") + saver.suffix;
    {
      SmallDisk disk(QStringLiteral("size=256k"));
      if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
      const QString folder = QFileInfo(disk.Path(name)).path();
      ASSERT_TRUE(Write(disk.Path(name), saver.older));
      ASSERT_TRUE(FillDisk(folder));
      ::testing::internal::CaptureStderr();
      const std::optional<std::string> failure = saver.save(disk.Path(name), false);
      const std::string printed = ::testing::internal::GetCapturedStderr();
      EXPECT_THAT(failure, Optional(HasSubstr("磁盘已满：" + S(disk.Folder()))));
      EXPECT_EQ(printed, "");
      EXPECT_EQ(test_support::ReadBytes(disk.Path(name)), saver.older);
      EXPECT_EQ(Entries(folder), (QStringList{"filler", name}));
    }
    {
      SmallDisk disk(QStringLiteral("size=64k"));
      ASSERT_TRUE(disk.Mounted());
      ASSERT_TRUE(Write(disk.Path(name), saver.older));
      ASSERT_TRUE(RunCommand("mount", {"-o", "remount,ro", QFileInfo(disk.Path(name)).path()}));
      EXPECT_THAT(saver.save(disk.Path(name), false),
                  Optional(HasSubstr("磁盘是只读的：" + S(disk.Folder()))));
      EXPECT_EQ(test_support::ReadBytes(disk.Path(name)), saver.older);
    }
  }
}

#endif  // Q_OS_UNIX

// The usual causes in words of their own, with the path they concern, for every format.
TEST(SaveRule, FailuresNameTheirCauseInChinese) {
  QTemporaryDir folder;
  ASSERT_TRUE(Write(folder.filePath("plain"), "a file"));
  const std::string native = S(QDir::toNativeSeparators(folder.path()));
  struct Case {
    const char* name;
    QString path;  // without the suffix
    std::string reason;
  };
  std::vector<Case> cases = {
      {"folder missing", folder.filePath("gone/sheet"), "文件夹不存在：" + native + "/gone"},
      {"a file on the way", folder.filePath("plain/sheet"),
       "路径中有一段不是文件夹，而是文件：" + native + "/plain"},
      {"a folder at the path", folder.filePath("taken"), "这个位置已经有一个同名的文件夹。"},
      {"a link that points at itself", folder.filePath("loop"), "符号链接太多，或者链接成环。"},
  };
  if (QFileInfo(QStringLiteral("/proc")).isDir()) {
    // A folder that exists but takes no files: not "no such file".
    cases.push_back(
        {"a system folder", QStringLiteral("/proc/sheet"), "这个文件夹里不能建立文件：/proc"});
  }
  if (QFile(QStringLiteral("/dev/full")).exists()) {
    cases.push_back({"the full device", QStringLiteral("/dev/full"), "磁盘已满：/dev"});
  }
  QStringList expected{"plain"};
  // The saved presets are read first, and their own reasons are the reader's (CatalogueTest).
  for (const Saver& saver : kSavers) {
    if (!saver.writesThrough) continue;
    SCOPED_TRACE(saver.name);
    const QString suffix = QString::fromLatin1(saver.suffix);
    if (!QFileInfo(folder.filePath("taken" + suffix)).isDir()) {
      ASSERT_TRUE(QDir(folder.path()).mkdir("taken" + suffix));
      ASSERT_TRUE(QFile::link(folder.filePath("loop" + suffix), folder.filePath("loop" + suffix)));
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const bool device = c.path.startsWith(QStringLiteral("/dev/"));
      const QString path = device ? c.path : c.path + suffix;
      EXPECT_THAT(saver.save(path, false), Optional(HasSubstr(c.reason)));
    }
    expected << "taken" + suffix << "loop" + suffix;
    const QStringList entries = Entries(folder.path());
    for (const QString& entry : entries) EXPECT_TRUE(expected.contains(entry)) << S(entry);
  }
}

}  // namespace
}  // namespace tandrel
