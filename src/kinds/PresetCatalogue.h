#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "kinds/Catalogue.h"

namespace tandrel::kinds {

struct CatalogueLoad {
  Catalogue catalogue;
  QString error;  // empty when the whole file was usable; otherwise it names the entry
};

// Reads and checks a catalogue: every entry's fields, its kinds and the presets a revision
// sheet mixes. One broken entry makes the whole catalogue unusable, with an error naming it.
CatalogueLoad ParseCatalogue(const QByteArray& json);
// The built-in catalogue is some 40 KB; a catalogue a hundred times that is no catalogue.
inline constexpr qint64 kCatalogueSizeLimit = 4 * 1024 * 1024;
CatalogueLoad LoadCatalogueFile(const QString& path);

// The catalogue that comes with the program.
inline constexpr const char* kBuiltInCataloguePath = ":/tandrel/presets.json";
CatalogueLoad LoadBuiltInCatalogue();

}  // namespace tandrel::kinds
