#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "kinds/SavedPresets.h"

namespace tandrel::kinds {

// A user's own preset: a name and the choices it stands for, written as the options of
// `tandrel generate` ("--preset", "rj-1a-9-plus", "--count", "50", ...), so that the window and
// the command line read them the same way and a user can read the file.
struct SavedPreset {
  QString name;
  QStringList options;
};

// Hundreds of presets fit in a few hundred KB.
inline constexpr qint64 kSavedPresetsSizeLimit = 2 * 1024 * 1024;

// PresetNameProblem (kinds/SavedPresets.h) for a name the window or the command line was given.
std::optional<QString> PresetNameProblem(const QString& name, const Catalogue* builtIn);

// The saved presets of one file in the user's configuration folder, kept in the order they
// were first saved. Saving and removing hold a lock on a file beside it ("presets.json.lock")
// and read the file again under the lock, so that two programs saving at once keep both.
class SavedPresetStore {
 public:
  // `builtIn`, when given, keeps its ids from being taken as names.
  explicit SavedPresetStore(QString path, const Catalogue* builtIn = nullptr);
  // presets.json in the user's configuration folder for Tandrel.
  static QString DefaultPath();

  const QString& Path() const { return m_path; }

  // The saved presets; an unreadable file is an error, naming the file and why, a missing one
  // an empty list.
  std::vector<SavedPreset> List(QString* error = nullptr) const;
  std::optional<SavedPreset> Find(const QString& name) const;
  // Saving a name that exists replaces its options in place.
  bool Save(const SavedPreset& preset, QString* error = nullptr);
  // False, with the reason, when there is no preset of that name or the file cannot be written.
  bool Remove(const QString& name, QString* error = nullptr);

 private:
  // Runs `change` on the presets read again under the lock and writes what it leaves; false,
  // with the reason, when it refuses or the file cannot be read or written.
  using Change = std::function<bool(std::vector<SavedPreset>&, QString*)>;
  bool ChangeUnderLock(const Change& change, QString* error);
  bool Write(const std::vector<SavedPreset>& presets, QString* error);

  QString m_path;
  const Catalogue* m_builtIn = nullptr;
};

}  // namespace tandrel::kinds
