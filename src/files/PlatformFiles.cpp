/*
 * Wraps the file operations whose system calls differ: POSIX descriptors on Unix, and the C
 * runtime's wide-character calls on Windows. OutputFile owns one write handle, which only
 * CreateNewFile or OpenDeviceOrPipe fill, closing whatever it held before. On Unix the
 * non-blocking flock that CreateNewFile takes is what RemoveIfAbandoned tests, so a part file
 * stays while its writer still has it open. FileLock holds a waiting lock on its own handle for as
 * long as it lives. Failures come back through LastSystemError, which must run straight after the
 * failing call, before anything else can change errno.
 */
#include "files/PlatformFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/locking.h>
#include <sys/stat.h>
#endif

namespace tandrel::platform {

// Reads errno first, since a later library call could overwrite it; codes go into the generic
// category so callers can compare them with std::errc values.
std::error_code LastSystemError() {
  const int code = errno;
#ifdef EDQUOT
  // A used-up quota is a full disk for the user.
  if (code == EDQUOT) return std::make_error_code(std::errc::no_space_on_device);
#endif
  return {code, std::generic_category()};
}

OutputFile::~OutputFile() { Close(); }

#if defined(Q_OS_UNIX)

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

// Loops because write may take fewer bytes than asked. For 100000 bytes of which 65536 are taken,
// the next call starts 65536 bytes in with 34464 left. A signal that interrupts a call before
// anything is written (EINTR) repeats that call.
std::error_code OutputFile::Write(const QByteArray& bytes) {
  const char* data = bytes.constData();
  auto left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = ::write(m_handle, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastSystemError();
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return {};
}

std::error_code OutputFile::SyncToDisk() {
  return ::fsync(m_handle) == 0 ? std::error_code() : LastSystemError();
}

// The handle is marked closed before the result is judged, so a second Close or the destructor
// never closes a number that may by then belong to another file; errno is consulted only when
// close failed.
std::error_code OutputFile::Close() {
  if (m_handle < 0) return {};
  const int result = ::close(m_handle);
  m_handle = -1;
  // After EINTR the handle is gone all the same.
  return result == 0 || errno == EINTR ? std::error_code() : LastSystemError();
}

// O_EXCL makes creation fail with file_exists when the name is taken, which the caller's retry
// loop relies on; O_NOFOLLOW refuses a symbolic link placed at that name.
std::error_code CreateNewFile(const QString& path, OutputFile& file) {
  const int handle =
      ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (handle < 0) return LastSystemError();
  // The lock belongs to this open file alone: a library opening the same file by its name and
  // closing it again leaves the lock in place.
  ::flock(handle, LOCK_EX | LOCK_NB);
  // Closes any file `file` held before, so its handle is not lost.
  file.Close();
  file.m_handle = handle;
  return {};
}

// The open does not wait, so a pipe bearing the part's name returns at once. The exclusive lock
// succeeds only when no open file still holds the lock CreateNewFile took, and the regular-file
// check keeps a device or pipe from being unlinked.
void RemoveIfAbandoned(const QString& path) {
  const QByteArray native = Native(path);
  const int handle = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (handle < 0) return;
  struct stat facts {};
  if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &facts) == 0 &&
      S_ISREG(facts.st_mode)) {
    ::unlink(native.constData());
  }
  ::close(handle);
}

// Without O_NONBLOCK, opening a pipe for writing would wait for a reader; with it, a pipe nobody
// reads fails at once with ENXIO, which compares equal to no_such_device_or_address. O_NOCTTY
// keeps a terminal from becoming the controlling terminal.
std::error_code OpenDeviceOrPipe(const QString& path, OutputFile& file) {
  const int handle = ::open(Native(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return LastSystemError();
  struct stat facts {};
  // Judges the handle actually opened rather than the path, so a regular file or anything else
  // found there is refused.
  if (::fstat(handle, &facts) != 0 || !(S_ISFIFO(facts.st_mode) || S_ISCHR(facts.st_mode))) {
    ::close(handle);
    return std::make_error_code(std::errc::not_supported);  // it changed under us
  }
  // Found a reader: from now on a full pipe waits for it, as any writer does.
  const int flags = ::fcntl(handle, F_GETFL);
  // When the flags cannot be read, the handle is left non-blocking.
  if (flags >= 0) ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  file.Close();
  file.m_handle = handle;
  return {};
}

FileLock::~FileLock() {
  if (m_handle >= 0) ::close(m_handle);
}

// The new handle replaces the old one only once it is locked, so a failed Acquire leaves any lock
// already held in place. A second successful Acquire closes the old handle and with it the old
// lock. EINTR while waiting restarts the wait.
std::error_code FileLock::Acquire(const QString& path) {
  const int handle =
      ::open(Native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
  if (handle < 0) return LastSystemError();
  while (::flock(handle, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const std::error_code error = LastSystemError();
    ::close(handle);
    return error;
  }
  if (m_handle >= 0) ::close(m_handle);
  m_handle = handle;
  return {};
}

namespace {

// Refuses what is not a regular file, or is longer than `limit`, from its facts.
std::error_code CheckReadable(const struct stat& facts, qint64 limit) {
  if (S_ISDIR(facts.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(facts.st_mode)) return std::make_error_code(std::errc::not_supported);
  // A size equal to `limit` passes: with a limit of 1024, a 1024-byte file is read and a 1025-byte
  // one is refused.
  if (facts.st_size > limit) return std::make_error_code(std::errc::file_too_large);
  return {};
}

}  // namespace

// Checks kind and size twice, once by path and once by the open handle, and stops at whichever
// check fails first. Any error empties `bytes`, so a caller never sees part of a file.
std::error_code ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes) {
  const QByteArray native = Native(path);
  struct stat facts {};
  // Looked at before it is opened, so that no device is opened at all.
  if (::stat(native.constData(), &facts) != 0) return LastSystemError();
  if (const std::error_code refused = CheckReadable(facts, limit)) return refused;
  // Without waiting: the file may have been swapped for a pipe since.
  const int handle = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return LastSystemError();
  std::error_code error;
  if (::fstat(handle, &facts) != 0) error = LastSystemError();
  if (!error) error = CheckReadable(facts, limit);
  bytes.clear();
  // With a 64 KiB buffer, a 200 KiB file takes four reads that return data and a fifth that
  // returns 0.
  char buffer[65536];
  while (!error) {
    const ssize_t got = ::read(handle, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = LastSystemError();
    // A read of 0 bytes is the end of the file and ends the loop without an error; a failure has
    // already set `error`.
    if (got <= 0) break;
    bytes.append(buffer, got);
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() > limit) error = std::make_error_code(std::errc::file_too_large);
  }
  ::close(handle);
  if (error) bytes.clear();
  return error;
}

// Fixed rather than read from TMPDIR, so a bad TMPDIR cannot change it.
QString SystemTemporaryFolder() { return QStringLiteral("/tmp"); }

// Flushes buffered text first so that it still reaches the real stream. If /dev/null cannot be
// opened or stderr cannot be duplicated, m_saved stays negative and nothing is redirected.
QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (m_saved >= 0) ::dup2(nowhere, STDERR_FILENO);
  ::close(nowhere);
}

// Flushes what was printed while quiet into /dev/null before restoring the saved descriptor. errno
// is put back afterwards, so code that reads it after this scope sees the value the quiet code
// left.
QuietStandardError::~QuietStandardError() {
  if (m_saved < 0) return;
  const int kept = errno;
  std::fflush(stderr);
  ::dup2(m_saved, STDERR_FILENO);
  ::close(m_saved);
  errno = kept;
}

#else  // Windows

// _write takes an unsigned int count, so bytes go out in chunks of at most 1<<30 (1073741824); 3
// GiB takes three full calls.
std::error_code OutputFile::Write(const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const auto chunk = static_cast<unsigned int>(std::min<qsizetype>(left, 1 << 30));
    const int written = ::_write(m_handle, data, chunk);
    if (written < 0) return LastSystemError();
    data += written;
    left -= written;
  }
  return {};
}

std::error_code OutputFile::SyncToDisk() {
  return ::_commit(m_handle) == 0 ? std::error_code() : LastSystemError();
}

// Resets the handle before the result is judged, as the Unix Close does.
std::error_code OutputFile::Close() {
  if (m_handle < 0) return {};
  const int result = ::_close(m_handle);
  m_handle = -1;
  return result == 0 ? std::error_code() : LastSystemError();
}

std::error_code CreateNewFile(const QString& path, OutputFile& file) {
  int handle = -1;
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  // An open file cannot be deleted here, which keeps it this program's own while it is written.
  if (::_wsopen_s(&handle, native.c_str(),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE) != 0) {
    return LastSystemError();
  }
  file.Close();
  file.m_handle = handle;
  return {};
}

// Relies on an open file being impossible to delete, as the comment at CreateNewFile says, so a
// part still held by its save is not removed.
void RemoveIfAbandoned(const QString& path) { QFile::remove(path); }

// Always refused here, so writing through a device or pipe reports not_supported.
std::error_code OpenDeviceOrPipe(const QString&, OutputFile&) {
  return std::make_error_code(std::errc::not_supported);
}

FileLock::~FileLock() {
  if (m_handle >= 0) ::_close(m_handle);
}

// Locks one byte at the file's start. _LK_LOCK reports EDEADLOCK when its tries run out, so the
// loop keeps waiting; any other error closes the new handle and keeps the old lock.
std::error_code FileLock::Acquire(const QString& path) {
  int handle = -1;
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  if (::_wsopen_s(&handle, native.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) {
    return LastSystemError();
  }
  // _LK_LOCK gives up after ten tries a second apart; a save never takes that long.
  while (::_locking(handle, _LK_LOCK, 1) != 0) {
    if (errno == EDEADLOCK) continue;
    const std::error_code error = LastSystemError();
    ::_close(handle);
    return error;
  }
  if (m_handle >= 0) ::_close(m_handle);
  m_handle = handle;
  return {};
}

// Opens first, then checks the handle's kind and size with the same rule as on Unix, where a size
// equal to `limit` is accepted.
std::error_code ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes) {
  int handle = -1;
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  if (::_wsopen_s(&handle, native.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                  _S_IREAD) != 0) {
    return LastSystemError();
  }
  std::error_code error;
  struct _stat64 facts {};
  if (::_fstat64(handle, &facts) != 0) {
    error = LastSystemError();
  } else if ((facts.st_mode & _S_IFMT) == _S_IFDIR) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else if ((facts.st_mode & _S_IFMT) != _S_IFREG) {
    error = std::make_error_code(std::errc::not_supported);
  } else if (facts.st_size > limit) {
    error = std::make_error_code(std::errc::file_too_large);
  }
  bytes.clear();
  char buffer[65536];
  while (!error) {
    const int got = ::_read(handle, buffer, sizeof buffer);
    if (got < 0) error = LastSystemError();
    if (got <= 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > limit) error = std::make_error_code(std::errc::file_too_large);
  }
  ::_close(handle);
  if (error) bytes.clear();
  return error;
}

// Takes Qt's own lookup of the temporary folder.
QString SystemTemporaryFolder() { return QDir::tempPath(); }

// Nothing is redirected on this system; the object only marks a scope.
QuietStandardError::QuietStandardError() = default;
QuietStandardError::~QuietStandardError() = default;

#endif

}  // namespace tandrel::platform
