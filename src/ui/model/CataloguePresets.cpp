/*
 * Turns each catalogue preset, in catalogue order, into a WindowPreset. The title fills two
 * fields, and the last field joins unit and name with a full-width colon.
 */
#include "ui/model/CataloguePresets.h"

namespace tandrel {

std::vector<WindowPreset> WindowPresets(const kinds::Catalogue& catalogue) {
  std::vector<WindowPreset> presets;
  for (const kinds::Preset& preset : catalogue.presets) {
    presets.push_back({preset.id, preset.Title(), preset.Title(), preset.Space(),
                       catalogue.EditionCaption(preset), preset.term,
                       preset.unit + "：" + preset.name});
  }
  return presets;
}

}  // namespace tandrel
