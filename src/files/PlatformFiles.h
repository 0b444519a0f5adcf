#pragma once

#include <QByteArray>
#include <QString>

#include <system_error>

// The few file calls that differ between systems, each with the system's own error code.
namespace tandrel::platform {

// A file open for writing, closed when it goes.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Every byte, or the reason why not.
  std::error_code Write(const QByteArray& bytes);
  // Waits until the bytes are on the disk, so that a rename afterwards cannot expose an empty
  // file after a power cut.
  std::error_code SyncToDisk();
  std::error_code Close();

 private:
  friend std::error_code CreateNewFile(const QString&, OutputFile&);
  friend std::error_code OpenDeviceOrPipe(const QString&, OutputFile&);
  int m_handle = -1;
};

// Creates `path` as a new empty file, failing when anything is there already. The file gets
// the permissions of any new file of the user, and stays locked as this program's own while
// `file` is open (see RemoveIfAbandoned).
std::error_code CreateNewFile(const QString& path, OutputFile& file);

// Removes the file at `path` unless a live process holds it open through CreateNewFile.
void RemoveIfAbandoned(const QString& path);

// Opens an existing character device or named pipe for writing. A pipe that no program reads
// is refused at once (no_such_device_or_address) instead of waiting for a reader.
std::error_code OpenDeviceOrPipe(const QString& path, OutputFile& file);

// A lock that one process at a time holds: the file at `path`, made when missing and left
// behind empty, is locked while this lives. The system lets it go when the holder ends in any
// way, so a killed program leaves no stale lock.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits until the lock is free and takes it.
  std::error_code Acquire(const QString& path);

 private:
  int m_handle = -1;
};

// Reads the whole regular file at `path` into `bytes`. Anything else is refused without
// being waited on: a folder (is_a_directory), a pipe, a device or a socket (not_supported); a
// file longer than `limit` bytes is refused (file_too_large) without being read whole.
std::error_code ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes);

// The system's temporary folder, whatever the environment says.
QString SystemTemporaryFolder();

// While it lives, what libraries print on the standard error stream goes nowhere.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int m_saved = -1;
};

// The error the last failed system call left, as an error code.
std::error_code LastSystemError();

}  // namespace tandrel::platform
