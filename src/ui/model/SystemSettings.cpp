#include "ui/model/SystemSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "generation/NumberText.h"
#include "ui/model/ProfileText.h"

namespace tandrel {

namespace {

constexpr int kDefaultDigits = 3;
// The file holds six short keys; what lies beyond this is not read at all.
constexpr qint64 kReadLimit = 64 * 1024;

// A digit bound from 1 to 9; a missing or empty value, or any other number, gives 3.
int DigitBound(std::string_view contents, std::string_view key) {
  const std::optional<std::string> text = ProfileValue(contents, "Set", key);
  if (!text || text->empty()) return kDefaultDigits;
  const std::int64_t value = RoundHalfEven(ReadNumber(*text));
  return value >= 1 && value <= kMaxDigits ? static_cast<int>(value) : kDefaultDigits;
}

// The first kReadLimit bytes of the file, without a line cut off at the limit. Only a regular
// file is opened: a named pipe or a device would hold start-up until something wrote to it.
QByteArray ReadBounded(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray contents = file.read(kReadLimit);
  if (!file.atEnd()) {
    const qsizetype lastBreak = std::max(contents.lastIndexOf('\n'), contents.lastIndexOf('\r'));
    contents.truncate(lastBreak + 1);
  }
  return contents;
}

}  // namespace

QString SystemSettingsPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("SystemSet.ini"));
}

SystemSettings SystemSettingsFromText(std::string_view contents) {
  SystemSettings settings;
  settings.mul.randomDigits = DigitBound(contents, "Mul");
  settings.mul.first = DigitBound(contents, "Mul1");
  settings.mul.second = DigitBound(contents, "Mul2");
  settings.div.randomDigits = DigitBound(contents, "Div");
  settings.div.first = DigitBound(contents, "Div1");
  settings.div.second = DigitBound(contents, "Div2");
  return settings;
}

SystemSettings ReadSystemSettings(const QString& iniPath) {
  const QByteArray contents = ReadBounded(iniPath);
  return SystemSettingsFromText(std::string_view(contents.constData(), contents.size()));
}

}  // namespace tandrel
