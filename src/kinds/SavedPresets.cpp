#include "kinds/SavedPresets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tandrel::kinds {

namespace {

void Report(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

SavedPresetStore::SavedPresetStore(QString path) : m_path(std::move(path)) {}

QString SavedPresetStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/presets.json");
}

std::vector<SavedPreset> SavedPresetStore::List(QString* error) const {
  std::vector<SavedPreset> presets;
  QFile file(m_path);
  if (!file.exists()) return presets;
  if (!file.open(QIODevice::ReadOnly)) {
    Report(error, QStringLiteral("无法读取已保存的题目模板：") + QDir::toNativeSeparators(m_path));
    return presets;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    Report(error, QStringLiteral("已保存的题目模板文件有误：") + QDir::toNativeSeparators(m_path));
    return presets;
  }
  for (const QJsonValue& value : document.object().value(QLatin1String("saved")).toArray()) {
    const QJsonObject object = value.toObject();
    SavedPreset preset{object.value(QLatin1String("name")).toString(), {}};
    for (const QJsonValue& option : object.value(QLatin1String("options")).toArray()) {
      preset.options << option.toString();
    }
    if (!preset.name.isEmpty()) presets.push_back(preset);
  }
  return presets;
}

std::optional<SavedPreset> SavedPresetStore::Find(const QString& name) const {
  for (const SavedPreset& preset : List()) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

bool SavedPresetStore::Save(const SavedPreset& preset, QString* error) {
  if (preset.name.trimmed().isEmpty()) {
    Report(error, QStringLiteral("题目模板的名称不能为空"));
    return false;
  }
  QString readError;
  std::vector<SavedPreset> presets = List(&readError);
  if (!readError.isEmpty()) {
    Report(error, readError);
    return false;
  }
  const auto same =
      std::find_if(presets.begin(), presets.end(),
                   [&preset](const SavedPreset& saved) { return saved.name == preset.name; });
  if (same == presets.end()) {
    presets.push_back(preset);
  } else {
    same->options = preset.options;
  }
  return Write(presets, error);
}

bool SavedPresetStore::Remove(const QString& name, QString* error) {
  QString readError;
  std::vector<SavedPreset> presets = List(&readError);
  if (!readError.isEmpty()) {
    Report(error, readError);
    return false;
  }
  const auto removed =
      std::remove_if(presets.begin(), presets.end(),
                     [&name](const SavedPreset& saved) { return saved.name == name; });
  if (removed == presets.end()) {
    Report(error, QStringLiteral("没有名为“%1”的已保存题目模板").arg(name));
    return false;
  }
  presets.erase(removed, presets.end());
  return Write(presets, error);
}

bool SavedPresetStore::Write(const std::vector<SavedPreset>& presets, QString* error) {
  QJsonArray saved;
  for (const SavedPreset& preset : presets) {
    saved.append(
        QJsonObject{{QStringLiteral("name"), preset.name},
                    {QStringLiteral("options"), QJsonArray::fromStringList(preset.options)}});
  }
  const QString failed = QStringLiteral("无法保存题目模板：") + QDir::toNativeSeparators(m_path);
  if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
    Report(error, failed);
    return false;
  }
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QJsonDocument(QJsonObject{{QStringLiteral("saved"), saved}}).toJson()) < 0 ||
      !file.commit()) {
    Report(error, failed);
    return false;
  }
  return true;
}

}  // namespace tandrel::kinds
