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
// own, each edition's revised books (新版, "…2.json") in a file after its older ones.
inline constexpr const char* kBuiltInCataloguePath = ":/tandrel/presets.json";
inline constexpr std::array<const char*, 6> kBuiltInCataloguePaths{
    kBuiltInCataloguePath,         ":/tandrel/presets-rj2.json", ":/tandrel/presets-bsd.json",
    ":/tandrel/presets-bsd2.json", ":/tandrel/presets-sj.json",  ":/tandrel/presets-sj2.json"};
CatalogueLoad LoadBuiltInCatalogue();

}  // namespace tandrel::kinds
