#pragma once

#include <QString>

#include <string_view>

#include "ui/model/SystemSettingsValues.h"

namespace tandrel {

// SystemSet.ini in `programFolder`.
QString SystemSettingsPath(const QString& programFolder);

// The bounds that section "Set" of a settings file's text gives (see ProfileValue).
SystemSettings SystemSettingsFromText(std::string_view contents);

// Reads section "Set" of the file: only a regular file, and only its first 64 KiB. Never
// creates or writes it.
SystemSettings ReadSystemSettings(const QString& iniPath);

}  // namespace tandrel
