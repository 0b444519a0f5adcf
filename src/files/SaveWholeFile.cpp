/*
 * Carries out the save rule for bytes and for fillers. Save follows links to the final target and
 * looks at what is there: a missing or regular file goes to ReplaceWhole, and a pipe or character
 * device goes to WriteThrough. ReplaceWhole first removes stale parts of the same target, then
 * writes a freshly named part beside it, which stays open and locked from creation until after the
 * rename. Contents holds pointers, not copies, so the bytes or the filler must outlive the call.
 */
#include "files/SaveWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <variant>

#include "files/PlatformFiles.h"
#include "files/TemporaryFolder.h"

namespace tandrel {

namespace {

namespace fs = std::filesystem;

// What goes into the file: bytes made in memory, or a library that writes the file itself.
using Contents = std::variant<const QByteArray*, const FileFiller*>;

// Bounds the links followed, so a cycle ends with too_many_symbolic_link_levels.
constexpr int kMaxLinkDepth = 40;
const QString kPartInfix = QStringLiteral(".tandrel-");
const QString kPartSuffix = QStringLiteral(".part");
// IsPartOf counts on exactly this many random letters.
constexpr int kPartRandomLength = 6;

fs::path FileSystemPath(const QString& path) { return fs::path(path.toStdU16String()); }

QString FromFileSystemPath(const fs::path& path) {
  return QString::fromStdU16String(path.u16string());
}

std::string Utf8(const QString& text) { return text.toStdString(); }

std::string Native(const QString& path) { return Utf8(QDir::toNativeSeparators(path)); }

// The file that `path` ends at after its symbolic links, which need not exist yet.
std::optional<QString> FinalTarget(const QString& path, std::error_code& error) {
  fs::path current = FileSystemPath(path);
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code ignored;
    // An error from symlink_status is ignored: a path that cannot be examined ends the chain and
    // is left to Save's status check.
    if (!fs::is_symlink(fs::symlink_status(current, ignored))) return FromFileSystemPath(current);
    const fs::path next = fs::read_symlink(current, error);
    if (error) return std::nullopt;
    // A relative link is read from the link's own folder: /d/x pointing to ../y gives /d/../y.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

QString PartPathFor(const QString& target) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString random;
  for (int i = 0; i < kPartRandomLength; ++i) {
    random += QLatin1Char(
        kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))]);
  }
  return target + kPartInfix + random + kPartSuffix;
}

// For target a.csv a part name has 5 + 9 + 6 + 5 = 25 characters, starts with "a.csv.tandrel-" and
// ends in ".part".
bool IsPartOf(const QString& name, const QString& targetName) {
  const QString prefix = targetName + kPartInfix;
  return name.size() == prefix.size() + kPartRandomLength + kPartSuffix.size() &&
         name.startsWith(prefix) && name.endsWith(kPartSuffix);
}

// A killed save leaves its part behind; the next save of the same file takes it away. Parts
// that a running save still holds are left alone.
void RemoveLeftovers(const QString& target) {
  const QFileInfo info(target);
  const QDir folder = info.dir();
  // NoSymLinks skips links named like parts, so only real files reach RemoveIfAbandoned, which
  // checks each one again.
  const QStringList names =
      folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& name : names) {
    if (IsPartOf(name, info.fileName())) platform::RemoveIfAbandoned(folder.filePath(name));
  }
}

// Fills the part file, which `part` holds open.
std::optional<std::string> Fill(platform::OutputFile& part, const QString& partPath,
                                const QString& target, const Contents& contents) {
  if (const auto* bytes = std::get_if<const QByteArray*>(&contents)) {
    if (const std::error_code error = part.Write(**bytes)) return SaveFailureReason(error, target);
    return std::nullopt;
  }
  // A filler opens the part by its name. On Unix, the lock CreateNewFile took on `part`'s own
  // handle stays in place meanwhile.
  return (*std::get<const FileFiller*>(contents))(partPath);
}

std::optional<std::string> ReplaceWhole(const QString& target, const Contents& contents,
                                        std::optional<fs::perms> keptPermissions) {
  RemoveLeftovers(target);
  platform::OutputFile part;
  QString partPath;
  std::error_code error;
  // Only a clash with an existing name retries with fresh letters; any other error ends the save
  // before anything is written.
  do {
    partPath = PartPathFor(target);
    error = platform::CreateNewFile(partPath, part);
  } while (error == std::errc::file_exists);
  if (error) return SaveFailureReason(error, target);

  std::optional<std::string> failure = Fill(part, partPath, target, contents);
  // Each step runs only if every earlier one succeeded: sync, then permissions, then rename. The
  // target is therefore replaced only by a file whose bytes are already on disk.
  if (!failure) error = part.SyncToDisk();
  if (!failure && !error && keptPermissions) {
    // Replaces every permission bit of the part with the old file's; a new target keeps the ones
    // it was created with.
    fs::permissions(FileSystemPath(partPath), *keptPermissions, fs::perm_options::replace, error);
  }
  if (!failure && !error) fs::rename(FileSystemPath(partPath), FileSystemPath(target), error);
  // The lock on the part lasts until it has its final name.
  const std::error_code closed = part.Close();
  // A close error counts only when nothing failed earlier, so the first failure is the one
  // reported.
  if (!failure && !error) error = closed;
  if (error && !failure) failure = SaveFailureReason(error, target);
  // On failure the part is removed by its name, and the target is left as it was.
  if (failure) QFile::remove(partPath);
  return failure;
}

// A library that can only write a file by its name writes into a private folder first.
std::optional<std::string> BytesOf(const Contents& contents, QByteArray& bytes) {
  // Bytes are copied as they are. A filler instead writes a file named worksheet in a fresh folder
  // under the temporary folder; it is read back, and the folder is removed when scratch goes out
  // of scope.
  if (const auto* given = std::get_if<const QByteArray*>(&contents)) {
    bytes = **given;
    return std::nullopt;
  }
  QTemporaryDir scratch(QDir(TemporaryFolder().folder).filePath(QStringLiteral("tandrel-XXXXXX")));
  if (!scratch.isValid()) {
    return SaveFailureReason(std::make_error_code(std::errc::io_error), scratch.path());
  }
  const QString file = scratch.filePath(QStringLiteral("worksheet"));
  if (std::optional<std::string> failure = (*std::get<const FileFiller*>(contents))(file)) {
    return failure;
  }
  QFile written(file);
  if (!written.open(QIODevice::ReadOnly)) {
    return SaveFailureReason(std::make_error_code(std::errc::io_error), file);
  }
  bytes = written.readAll();
  return std::nullopt;
}

// The device is closed even after a failed write; the first error from opening, writing or closing
// is the one reported.
std::optional<std::string> WriteThrough(const QString& target, const Contents& contents) {
  QByteArray bytes;
  if (std::optional<std::string> failure = BytesOf(contents, bytes)) return failure;
  platform::OutputFile device;
  std::error_code error = platform::OpenDeviceOrPipe(target, device);
  if (!error) error = device.Write(bytes);
  const std::error_code closed = device.Close();
  if (!error) error = closed;
  if (error) return SaveFailureReason(error, target);
  return std::nullopt;
}

std::optional<std::string> Save(const QString& path, const Contents& contents) {
  std::error_code error;
  const std::optional<QString> target = FinalTarget(path, error);
  if (!target) return SaveFailureReason(error, path);
  // fs::status follows any link. On an error other than a missing path it gives file_type::none
  // with `error` set, which the case below reports.
  const fs::file_status status = fs::status(FileSystemPath(*target), error);
  switch (status.type()) {
    case fs::file_type::not_found:
      // Also a folder on the way that is missing or not a folder: creating the part tells which.
      return ReplaceWhole(*target, contents, std::nullopt);
    case fs::file_type::regular:
      // An unwritable file is refused before any part is made, and a read-only disk is told apart
      // from a read-only file.
      if (!QFileInfo(*target).isWritable()) {
        if (QStorageInfo(*target).isReadOnly()) {
          return SaveFailureReason(std::make_error_code(std::errc::read_only_file_system), *target);
        }
        return "这个文件是只读的，不能改写。";
      }
      // Keeps only the permission bits of the old file's status.
      return ReplaceWhole(*target, contents, status.permissions() & fs::perms::mask);
    case fs::file_type::directory:
      return SaveFailureReason(std::make_error_code(std::errc::is_a_directory), *target);
    case fs::file_type::fifo:
    case fs::file_type::character:
      return WriteThrough(*target, contents);
    case fs::file_type::none:
      return SaveFailureReason(error, *target);
    // Block devices, sockets and any other kind end here.
    default:
      return "这个位置是设备或套接字，不是普通文件，不能写入。";
  }
}

}  // namespace

// Both overloads pass a pointer to the caller's object, which lives for the whole call.
std::optional<std::string> SaveWholeFile(const QString& path, const QByteArray& contents) {
  return Save(path, Contents(&contents));
}

std::optional<QString> SaveWholeFileReason(const QString& path, const QByteArray& contents) {
  if (std::optional<std::string> failure = SaveWholeFile(path, contents)) {
    // The reason is UTF-8, which fromStdString decodes.
    return QString::fromStdString(*failure);
  }
  return std::nullopt;
}

std::optional<std::string> SaveWholeFile(const QString& path, const FileFiller& fill) {
  return Save(path, Contents(&fill));
}

std::string SaveFailureReason(std::error_code error, const QString& path) {
  using std::errc;
  // Messages name the absolute folder that holds `path`.
  const QString folder = QFileInfo(path).absolutePath();
  if (error == errc::no_such_file_or_directory) {
    // A folder that exists but takes no new files (a system folder such as /proc) says the same.
    if (QFileInfo(folder).isDir()) return "这个文件夹里不能建立文件：" + Native(folder);
    return "文件夹不存在：" + Native(folder);
  }
  if (error == errc::not_a_directory) return "路径中有一段不是文件夹，而是文件：" + Native(folder);
  if (error == errc::is_a_directory) return "这个位置已经有一个同名的文件夹。";
  if (error == errc::permission_denied || error == errc::operation_not_permitted) {
    return "没有在这里写入文件的权限：" + Native(folder);
  }
  if (error == errc::no_space_on_device) return "磁盘已满：" + Native(folder);
  if (error == errc::read_only_file_system) return "磁盘是只读的：" + Native(folder);
  if (error == errc::filename_too_long) return "文件名或路径太长。";
  if (error == errc::too_many_symbolic_link_levels) return "符号链接太多，或者链接成环。";
  if (error == errc::no_such_device_or_address) return "没有程序在读取这个管道。";
  if (error == errc::broken_pipe) return "读取这个管道的程序已经关闭。";
  if (error == errc::file_too_large) return "文件太大。";
  if (error == errc::io_error) return "读写磁盘时出错。";
  if (error == errc::not_supported) return "这个位置不是普通文件，不能写入。";
  return "系统原因：" + error.message();
}

}  // namespace tandrel
