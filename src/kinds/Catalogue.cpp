/*
 * Finds presets by id and builds the edition names shown for them. An edition gets its revision
 * mark in full-width parentheses when the preset is 新版, or when the catalogue holds that edition
 * under both revisions.
 */
#include "kinds/Catalogue.h"

#include <algorithm>

namespace tandrel::kinds {

namespace {

std::string Marked(const std::string& edition, Revision revision) {
  return edition + "（" + (revision == Revision::New ? kNewRevisionName : kOldRevisionName) + "）";
}

}  // namespace

std::string Preset::Title() const {
  // Title marks only new-revision presets; an old one stays bare even where EditionCaption would
  // add 旧版.
  const std::string book = revision == Revision::New ? Marked(edition, revision) : edition;
  return book + term + " · " + unit + "：" + name;
}

const Preset* Catalogue::Find(std::string_view id) const {
  // Linear search: with duplicate ids the first in file order wins, and an unknown id gives
  // nullptr.
  const auto found = std::find_if(presets.begin(), presets.end(),
                                  [id](const Preset& preset) { return preset.id == id; });
  return found == presets.end() ? nullptr : &*found;
}

std::string Catalogue::EditionCaption(const Preset& preset) const {
  const bool bothGenerations =
      std::any_of(presets.begin(), presets.end(), [&preset](const Preset& other) {
        return other.edition == preset.edition && other.revision != preset.revision;
      });
  return preset.revision == Revision::New || bothGenerations
             ? Marked(preset.edition, preset.revision)
             : preset.edition;
}

}  // namespace tandrel::kinds
