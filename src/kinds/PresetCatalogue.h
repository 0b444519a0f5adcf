#pragma once

#include <QByteArray>
#include <QString>

#include <array>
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
// Several catalogue files read as one: their editions in order, ids unique across them, a
// revision sheet free to mix presets of another file. An error names the file it is in.
struct CatalogueFile {
  QString name;  // "presets-bsd.json"; empty for a catalogue of one file
  QByteArray json;
};
CatalogueLoad ParseCatalogues(const std::vector<CatalogueFile>& files);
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
