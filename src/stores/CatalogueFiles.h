#pragma once

#include <QString>

#include <array>

#include "kinds/PresetCatalogue.h"

namespace tandrel::kinds {

// The preset catalogue on the desktop: its files read with the bounded reads of files/, the
// built-in one from the program's resources, their text handed to ParseCatalogues.

// The built-in catalogue is some 40 KB; a catalogue a hundred times that is no catalogue.
inline constexpr qint64 kCatalogueSizeLimit = 4 * 1024 * 1024;
CatalogueLoad LoadCatalogueFile(const QString& path);

// The catalogue that comes with the program: 人教版, then each other edition in a file of its
// own.
inline constexpr const char* kBuiltInCataloguePath = ":/tandrel/presets.json";
inline constexpr std::array<const char*, 3> kBuiltInCataloguePaths{
    kBuiltInCataloguePath, ":/tandrel/presets-bsd.json", ":/tandrel/presets-sj.json"};
CatalogueLoad LoadBuiltInCatalogue();

}  // namespace tandrel::kinds
