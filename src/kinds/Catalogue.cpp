#include "kinds/Catalogue.h"

#include <algorithm>

namespace tandrel::kinds {

std::string Preset::Title() const { return edition + term + " · " + unit + "：" + name; }

const Preset* Catalogue::Find(std::string_view id) const {
  const auto found = std::find_if(presets.begin(), presets.end(),
                                  [id](const Preset& preset) { return preset.id == id; });
  return found == presets.end() ? nullptr : &*found;
}

}  // namespace tandrel::kinds
