// Every format is saved by one rule: symbolic links are followed, permissions kept, leftovers
// of killed saves removed, devices and pipes written through, and failures named in Chinese.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "export/ExportRun.h"
#include "export/PlatformFiles.h"
#include "export/WriterFactory.h"
#include "support/Files.h"
#include "support/GenerateFromChoices.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace tandrel {
namespace {

struct Format {
  const char* name;
  int exportIndex;
  const char* suffix;
  QByteArray mark;     // found near the start of every such file
  bool sameBytesEach;  // the same worksheet always gives the same bytes
};

const Format kFormats[] = {
    {"text", 0, ".TXT", "\xd0\xd5\xc3\xfb", true},  // "姓名" in GBK
    {"workbook", 1, ".XLSX", "PK", true},
    {"pdf", 2, ".PDF", "%PDF", false},
};

bool IsA(const Format& format, const QByteArray& bytes) {
  return bytes.left(64).contains(format.mark);
}

// The PDF's fonts are found through the graphical part of Qt.
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "export_save_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

GeneratedWorksheet Worksheet(const Format& format, int count = 20, bool vertical = false) {
  EnsureGuiApplication();
  WindowChoices choices;
  choices.exportKind = static_cast<ExportKind>(format.exportIndex);
  choices.countText = std::to_string(count);
  choices.vertical = vertical;
  return *test_support::GenerateFromChoices(choices, 7);
}

// The writer's reason when the file was not written.
std::optional<std::string> Save(const GeneratedWorksheet& worksheet, const QString& path) {
  const std::unique_ptr<WorksheetWriter> writer = MakeWriter(worksheet).value();
  NullProgress progress;
  WriteRows(worksheet, *writer, progress);
  return writer->Save(path);
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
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
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real") + format.suffix);
    const QString link = folder.filePath(QStringLiteral("link") + format.suffix);
    const QString fresh = folder.filePath(QStringLiteral("fresh") + format.suffix);
    ASSERT_TRUE(Write(real, "older"));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QFileInfo(real).fileName(), link));  // a relative link
    const GeneratedWorksheet worksheet = Worksheet(format);

    ASSERT_EQ(Save(worksheet, link), std::nullopt);
    ASSERT_EQ(Save(worksheet, fresh), std::nullopt);

    EXPECT_TRUE(S_ISLNK(ModeOf(link, false))) << "the link itself stays";
    EXPECT_TRUE(IsA(format, test_support::ReadBytes(real))) << "the target holds the new worksheet";
    EXPECT_EQ(ModeOf(real) & 07777, 0600u);
    EXPECT_EQ(ModeOf(fresh) & 07777, 0640u) << "a new file as the user's umask makes it";
    EXPECT_EQ(Entries(folder.path()).size(), 3);
  }
}

TEST(SaveRule, LeftoversOfKilledSavesOfTheSameFileAreRemoved) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    QTemporaryDir folder;
    const QString name = QStringLiteral("sheet") + format.suffix;
    const QString path = folder.filePath(name);
    const QStringList abandoned{name + ".tandrel-a1B2c3.part", name + ".tandrel-ZZZZZZ.part"};
    const QStringList kept{name + ".tandrel-abc.part",  // not a name this program makes
                           "other" + QString(format.suffix) + ".tandrel-a1B2c3.part",  // other
                           name + ".tandrel-held00.part"};  // a save still running
    for (const QString& leftover : abandoned + kept.mid(0, 2)) {
      ASSERT_TRUE(Write(folder.filePath(leftover), "partial"));
    }
    platform::OutputFile running;
    ASSERT_FALSE(platform::CreateNewFile(folder.filePath(kept[2]), running));

    ASSERT_EQ(Save(Worksheet(format), path), std::nullopt);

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
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    QTemporaryDir folder;
    const GeneratedWorksheet worksheet = Worksheet(format, 1000, true);  // fills the pipe

    const QString pipe = folder.filePath(QStringLiteral("pipe") + format.suffix);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    PipeReader reader(pipe);
    EXPECT_EQ(Save(worksheet, pipe), std::nullopt);
    const QByteArray piped = reader.Finish();
    EXPECT_TRUE(IsA(format, piped));
    if (format.sameBytesEach) {
      const QString regular = folder.filePath(QStringLiteral("regular") + format.suffix);
      ASSERT_EQ(Save(worksheet, regular), std::nullopt);
      EXPECT_EQ(piped, test_support::ReadBytes(regular));
      QFile::remove(regular);
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));

    // The null device, made anew where the system allows it.
    const QString device = folder.filePath(QStringLiteral("null") + format.suffix);
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
      EXPECT_EQ(Save(worksheet, device), std::nullopt);
      EXPECT_TRUE(S_ISCHR(ModeOf(device)));
    }
    EXPECT_EQ(Entries(folder.path()).filter(QStringLiteral(".part")), QStringList());
  }
}

TEST(SaveRule, APipeThatNobodyReadsIsRefusedAtOnce) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe") + format.suffix);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const GeneratedWorksheet worksheet = Worksheet(format);
    auto saving = std::async(std::launch::async, [&] { return Save(worksheet, pipe); });
    if (saving.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      PipeReader release(pipe);  // lets the waiting save go before failing
      release.Finish();
      FAIL() << "the save waited for a reader";
    }
    EXPECT_EQ(saving.get(), "没有程序在读取这个管道。");
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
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
TEST(SaveRule, FullAndReadOnlyDisksKeepTheOlderFile) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const QString name = QStringLiteral("sheet") + format.suffix;
    const GeneratedWorksheet worksheet = Worksheet(format, 1000, true);
    {
      SmallDisk disk(QStringLiteral("size=64k"));
      if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
      ASSERT_TRUE(Write(disk.Path(name), "older"));
      ::testing::internal::CaptureStderr();
      const std::optional<std::string> failure = Save(worksheet, disk.Path(name));
      const std::string printed = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(failure, "磁盘已满：" + S(disk.Folder()));
      EXPECT_EQ(printed, "");
      EXPECT_EQ(test_support::ReadBytes(disk.Path(name)), "older");
      EXPECT_EQ(Entries(QFileInfo(disk.Path(name)).path()), QStringList{name});
    }
    {
      SmallDisk disk(QStringLiteral("size=64k"));
      ASSERT_TRUE(disk.Mounted());
      ASSERT_TRUE(Write(disk.Path(name), "older"));
      ASSERT_TRUE(RunCommand("mount", {"-o", "remount,ro", QFileInfo(disk.Path(name)).path()}));
      EXPECT_EQ(Save(worksheet, disk.Path(name)), "磁盘是只读的：" + S(disk.Folder()));
      EXPECT_EQ(test_support::ReadBytes(disk.Path(name)), "older");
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
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const GeneratedWorksheet worksheet = Worksheet(format);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken") + format.suffix));
    const QString loop = folder.filePath(QStringLiteral("loop") + format.suffix);
    ASSERT_TRUE(QFile::link(loop, loop));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const bool device = c.path.startsWith(QStringLiteral("/dev/"));
      const QString path = device ? c.path : c.path + format.suffix;
      EXPECT_EQ(Save(worksheet, path), c.reason);
    }
    expected << QStringLiteral("taken") + format.suffix << QStringLiteral("loop") + format.suffix;
    const QStringList entries = Entries(folder.path());
    for (const QString& entry : entries) EXPECT_TRUE(expected.contains(entry)) << S(entry);
  }
}

}  // namespace
}  // namespace tandrel
