#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kinds/Catalogue.h"

namespace tandrel::kinds {

struct CatalogueLoad {
  Catalogue catalogue;
  std::string error;  // empty when the whole file was usable; otherwise it names the entry
};

// Reads and checks a catalogue's UTF-8 text: every entry's fields, its kinds and the presets a
// revision sheet mixes. One broken entry makes the whole catalogue unusable, with an error
// naming it.
CatalogueLoad ParseCatalogue(std::string_view json);
// Several catalogue files read as one: their editions in order, ids unique across them, a
// revision sheet free to mix presets of another file. An error names the file it is in.
struct CatalogueFile {
  std::string name;  // "presets-bsd.json"; empty for a catalogue of one file
  std::string_view json;
};
CatalogueLoad ParseCatalogues(const std::vector<CatalogueFile>& files);

}  // namespace tandrel::kinds
