#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tandrel::kinds {

// A user's own preset: a name and the choices it stands for, written as the options of
// `tandrel generate` ("--preset", "rj-1a-9-plus", "--count", "50", ...), so that the window and
// the command line read them the same way and a user can read the file.
struct SavedPreset {
  QString name;
  QStringList options;
};

// The saved presets of one file in the user's configuration folder, kept in the order they
// were first saved.
class SavedPresetStore {
 public:
  explicit SavedPresetStore(QString path);
  // presets.json in the user's configuration folder for Tandrel.
  static QString DefaultPath();

  const QString& Path() const { return m_path; }

  // The saved presets; an unreadable file is an error, a missing one an empty list.
  std::vector<SavedPreset> List(QString* error = nullptr) const;
  std::optional<SavedPreset> Find(const QString& name) const;
  // Saving a name that exists replaces its options in place.
  bool Save(const SavedPreset& preset, QString* error = nullptr);
  // False, with the reason, when there is no preset of that name or the file cannot be written.
  bool Remove(const QString& name, QString* error = nullptr);

 private:
  bool Write(const std::vector<SavedPreset>& presets, QString* error);

  QString m_path;
};

}  // namespace tandrel::kinds
