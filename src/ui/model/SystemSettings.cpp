#include "ui/model/SystemSettings.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "generation/NumberText.h"

namespace tandrel {

namespace {

constexpr int kDefaultDigits = 3;

// The value text as written in the file. The reader splits a value at its commas into a
// list; joined again it reads as a number the same way as the original text.
std::optional<QString> ValueText(const QSettings& file, const QString& key) {
  const QVariant value = file.value(QStringLiteral("Set/") + key);
  if (!value.isValid()) return std::nullopt;
  const QString text = value.typeId() == QMetaType::QStringList
                           ? value.toStringList().join(QLatin1Char(','))
                           : value.toString();
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// A digit bound from 1 to 9; a missing or empty value, or any other number, gives 3.
int DigitBound(const QSettings& file, const char* key) {
  const std::optional<QString> text = ValueText(file, QString::fromLatin1(key));
  if (!text) return kDefaultDigits;
  const std::int64_t value = RoundHalfEven(ReadNumber(text->toStdString()));
  return value >= 1 && value <= 9 ? static_cast<int>(value) : kDefaultDigits;
}

}  // namespace

QString SystemSettingsPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("SystemSet.ini"));
}

SystemSettings ReadSystemSettings(const QString& iniPath) {
  const QSettings file(iniPath, QSettings::IniFormat);
  SystemSettings settings;
  settings.mulRandomDigits = DigitBound(file, "Mul");
  settings.mulDigits1Bound = DigitBound(file, "Mul1");
  settings.mulDigits2Bound = DigitBound(file, "Mul2");
  settings.divRandomDigits = DigitBound(file, "Div");
  settings.divDigits1Bound = DigitBound(file, "Div1");
  settings.divDigits2Bound = DigitBound(file, "Div2");
  return settings;
}

}  // namespace tandrel
