#include "kinds/SavedPresets.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

#include "files/JsonReason.h"
#include "files/PlatformFiles.h"
#include "files/ReadBoundedFile.h"
#include "files/SaveWholeFile.h"

namespace tandrel::kinds {

namespace {

void Report(QString* error, const QString& text) {
  if (error) *error = text;
}

bool BreaksTheLine(QChar character) {
  const QChar::Category category = character.category();
  return category == QChar::Other_Control || category == QChar::Separator_Line ||
         category == QChar::Separator_Paragraph;
}

}  // namespace

std::optional<std::vector<SavedPreset>> ParseSavedPresets(const QByteArray& json, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    Report(error, QStringLiteral("第 %1 行：%2")
                      .arg(JsonErrorLine(json, parseError))
                      .arg(JsonErrorText(parseError.error)));
    return std::nullopt;
  }
  if (!document.isObject()) {
    Report(error, QStringLiteral("应为 { … } 括起的一组字段"));
    return std::nullopt;
  }
  std::vector<SavedPreset> presets;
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

std::optional<QString> PresetNameProblem(const QString& name, const Catalogue* builtIn) {
  if (name.trimmed().isEmpty()) return QStringLiteral("题目模板的名称不能为空");
  if (name.size() > kLongestPresetName) {
    return QStringLiteral("题目模板的名称太长：最多 %1 个字").arg(kLongestPresetName);
  }
  if (std::any_of(name.cbegin(), name.cend(), BreaksTheLine)) {
    return QStringLiteral("题目模板的名称里不能有换行符、制表符等控制字符");
  }
  if (builtIn != nullptr && builtIn->Find(name.toStdString()) != nullptr) {
    return QStringLiteral("“%1”是内置题目模板的代号，请换一个名称").arg(name);
  }
  return std::nullopt;
}

SavedPresetStore::SavedPresetStore(QString path, const Catalogue* builtIn)
    : m_path(std::move(path)), m_builtIn(builtIn) {}

QString SavedPresetStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/presets.json");
}

std::vector<SavedPreset> SavedPresetStore::List(QString* error) const {
  const FileRead read = ReadBoundedFile(m_path, kSavedPresetsSizeLimit);
  if (read.code == std::errc::no_such_file_or_directory) return {};
  if (!read.error.isEmpty()) {
    Report(error, QStringLiteral("无法读取已保存的题目模板：") + read.error);
    return {};
  }
  QString reason;
  std::optional<std::vector<SavedPreset>> presets = ParseSavedPresets(read.bytes, &reason);
  if (!presets) {
    Report(error, QStringLiteral("已保存的题目模板文件有误：%1（%2）")
                      .arg(QDir::toNativeSeparators(m_path), reason));
    return {};
  }
  return std::move(*presets);
}

std::optional<SavedPreset> SavedPresetStore::Find(const QString& name) const {
  for (const SavedPreset& preset : List()) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

bool SavedPresetStore::Save(const SavedPreset& preset, QString* error) {
  if (const std::optional<QString> problem = PresetNameProblem(preset.name, m_builtIn)) {
    Report(error, *problem);
    return false;
  }
  return ChangeUnderLock(
      [&preset](std::vector<SavedPreset>& presets, QString*) {
        const auto same =
            std::find_if(presets.begin(), presets.end(),
                         [&preset](const SavedPreset& saved) { return saved.name == preset.name; });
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
        const auto removed =
            std::remove_if(presets.begin(), presets.end(),
                           [&name](const SavedPreset& saved) { return saved.name == name; });
        if (removed == presets.end()) {
          Report(why, QStringLiteral("没有名为“%1”的已保存题目模板").arg(name));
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
  std::filesystem::create_directories(
      std::filesystem::path(QFileInfo(m_path).absolutePath().toStdU16String()), failed);
  platform::FileLock lock;
  if (!failed) failed = lock.Acquire(lockPath);
  if (failed) {
    Report(error, QStringLiteral("无法保存题目模板：%1（%2）")
                      .arg(QDir::toNativeSeparators(m_path),
                           QString::fromStdString(SaveFailureReason(failed, lockPath))));
    return false;
  }
  QString readError;
  std::vector<SavedPreset> presets = List(&readError);
  if (!readError.isEmpty()) {
    Report(error, readError);
    return false;
  }
  if (!change(presets, error)) return false;
  return Write(presets, error);
}

bool SavedPresetStore::Write(const std::vector<SavedPreset>& presets, QString* error) {
  QJsonArray saved;
  for (const SavedPreset& preset : presets) {
    saved.append(
        QJsonObject{{QStringLiteral("name"), preset.name},
                    {QStringLiteral("options"), QJsonArray::fromStringList(preset.options)}});
  }
  const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("saved"), saved}}).toJson();
  if (std::optional<QString> failure = SaveWholeFileReason(m_path, json)) {
    Report(error, QStringLiteral("无法保存题目模板：%1（%2）")
                      .arg(QDir::toNativeSeparators(m_path), *failure));
    return false;
  }
  return true;
}

}  // namespace tandrel::kinds
