/*
 * Keeps a user's saved presets in one JSON file, converting between the Qt-typed SavedPreset the
 * window uses and the std-typed StoredPreset that the shared parser and writer take. Reading goes
 * through List, where a missing file counts as empty. Save and Remove each pass a change to
 * ChangeUnderLock. It makes the folder, takes the lock file, reads the file afresh, applies the
 * change and writes the whole list back. A refusal or failure at any step returns false with the
 * reason in `error`.
 */
#include "stores/SavedPresetStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

#include "files/PlatformFiles.h"
#include "files/ReadBoundedFile.h"
#include "files/SaveWholeFile.h"

namespace tandrel::kinds {

namespace {

// Callers pass a null `error` when they want no reason, and the text is then dropped.
void Report(QString* error, const QString& text) {
  if (error) *error = text;
}

SavedPreset Shown(const StoredPreset& stored) {
  SavedPreset preset{QString::fromStdString(stored.name), {}};
  for (const std::string& option : stored.options) preset.options << QString::fromStdString(option);
  return preset;
}

StoredPreset Stored(const SavedPreset& preset) {
  StoredPreset stored{preset.name.toStdString(), {}};
  for (const QString& option : preset.options) stored.options.push_back(option.toStdString());
  return stored;
}

}  // namespace

std::optional<QString> PresetNameProblem(const QString& name, const Catalogue* builtIn) {
  const std::optional<std::string> problem = PresetNameProblem(name.toStdString(), builtIn);
  if (!problem) return std::nullopt;
  return QString::fromStdString(*problem);
}

SavedPresetStore::SavedPresetStore(QString path, const Catalogue* builtIn)
    : m_path(std::move(path)), m_builtIn(builtIn) {}

QString SavedPresetStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/presets.json");
}

std::vector<SavedPreset> SavedPresetStore::List(QString* error) const {
  const FileRead read = ReadBoundedFile(m_path, kSavedPresetsSizeLimit);
  // A file that does not exist yet is an empty list with no error, so the first Save starts from
  // nothing.
  if (read.code == std::errc::no_such_file_or_directory) return {};
  if (!read.error.isEmpty()) {
    Report(error, QStringLiteral("无法读取已保存的题目模板：") + read.error);
    return {};
  }
  std::string reason;
  const std::optional<std::vector<StoredPreset>> stored =
      ParseSavedPresets(TextView(read.bytes), &reason);
  // A file that reads but does not parse is reported with its native path and the parser's reason,
  // and yields an empty list.
  if (!stored) {
    Report(error, QStringLiteral("已保存的题目模板文件有误：%1（%2）")
                      .arg(QDir::toNativeSeparators(m_path), QString::fromStdString(reason)));
    return {};
  }
  std::vector<SavedPreset> presets;
  for (const StoredPreset& preset : *stored) presets.push_back(Shown(preset));
  return presets;
}

// Reads the file again on each call and passes no error pointer, so a file that cannot be read
// looks the same as a name that is absent.
std::optional<SavedPreset> SavedPresetStore::Find(const QString& name) const {
  for (const SavedPreset& preset : List()) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

bool SavedPresetStore::Save(const SavedPreset& preset, QString* error) {
  // The name is checked before any lock or folder is touched, so a refused name leaves the disk as
  // it was.
  if (const std::optional<QString> problem = PresetNameProblem(preset.name, m_builtIn)) {
    Report(error, *problem);
    return false;
  }
  return ChangeUnderLock(
      [&preset](std::vector<SavedPreset>& presets, QString*) {
        const auto same =
            std::find_if(presets.begin(), presets.end(),
                         [&preset](const SavedPreset& saved) { return saved.name == preset.name; });
        // A new name goes at the end, which keeps first-saved order. An existing name keeps its
        // place, and only its options change.
        if (same == presets.end()) {
          presets.push_back(preset);
        } else {
          same->options = preset.options;
        }
        return true;
      },
      error);
}

bool SavedPresetStore::Remove(const QString& name, QString* error) {
  return ChangeUnderLock(
      [&name](std::vector<SavedPreset>& presets, QString* why) {
        // remove_if gathers every preset of that name at the tail. When none matched it returns
        // end, and nothing is erased.
        const auto removed =
            std::remove_if(presets.begin(), presets.end(),
                           [&name](const SavedPreset& saved) { return saved.name == name; });
        if (removed == presets.end()) {
          Report(why, QStringLiteral("没有名为“%1”的已保存题目模板").arg(name));
          // Returning false makes ChangeUnderLock skip the write, so the file is left untouched.
          return false;
        }
        presets.erase(removed, presets.end());
        return true;
      },
      error);
}

bool SavedPresetStore::ChangeUnderLock(const Change& change, QString* error) {
  // The configuration folder is made on the first save.
  const QString lockPath = m_path + QStringLiteral(".lock");
  std::error_code failed;
  // A failure to make the folder is kept in `failed`, and the lock is then not tried, so both
  // failures share one message.
  std::filesystem::create_directories(
      std::filesystem::path(QFileInfo(m_path).absolutePath().toStdU16String()), failed);
  // The lock is declared before the read and the write, so it stays in scope through both of them.
  platform::FileLock lock;
  if (!failed) failed = lock.Acquire(lockPath);
  if (failed) {
    Report(error, QStringLiteral("无法保存题目模板：%1（%2）")
                      .arg(QDir::toNativeSeparators(m_path),
                           QString::fromStdString(SaveFailureReason(failed, lockPath))));
    return false;
  }
  QString readError;
  // Reading again under the lock picks up presets another program saved after this one last read.
  std::vector<SavedPreset> presets = List(&readError);
  // A read or parse failure stops the change. Otherwise the write would replace a file whose
  // contents were never loaded.
  if (!readError.isEmpty()) {
    Report(error, readError);
    return false;
  }
  if (!change(presets, error)) return false;
  return Write(presets, error);
}

// Converts back to StoredPreset and saves the whole file at once. On failure the saver's reason is
// appended after the native path.
bool SavedPresetStore::Write(const std::vector<SavedPreset>& presets, QString* error) {
  std::vector<StoredPreset> stored;
  for (const SavedPreset& preset : presets) stored.push_back(Stored(preset));
  const QByteArray json = QByteArray::fromStdString(SavedPresetsJson(stored));
  if (std::optional<QString> failure = SaveWholeFileReason(m_path, json)) {
    Report(error, QStringLiteral("无法保存题目模板：%1（%2）")
                      .arg(QDir::toNativeSeparators(m_path), *failure));
    return false;
  }
  return true;
}

}  // namespace tandrel::kinds
