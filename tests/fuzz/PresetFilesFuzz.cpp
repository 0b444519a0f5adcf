// Any preset catalogue or saved-presets file: each reader refuses it with a reason or gives
// presets it can use, without a crash or undefined behaviour; saved presets written out read
// back as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kinds/PresetCatalogue.h"
#include "kinds/SavedPresets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandrel::kinds;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const CatalogueLoad load = ParseCatalogue(text);
  if (load.error.empty()) {
    if (load.catalogue.presets.empty()) __builtin_trap();
    for (const Preset& preset : load.catalogue.presets) {
      if (preset.id.empty() || load.catalogue.Find(preset.id) == nullptr) __builtin_trap();
      if (preset.parts.empty()) __builtin_trap();
    }
  }

  std::string error;
  const std::optional<std::vector<StoredPreset>> saved = ParseSavedPresets(text, &error);
  if (saved.has_value() == !error.empty()) __builtin_trap();
  if (saved) {
    for (const StoredPreset& preset : *saved) {
      if (preset.name.empty()) __builtin_trap();
    }
    // What the file would be written as reads back to the same presets.
    const std::optional<std::vector<StoredPreset>> again =
        ParseSavedPresets(SavedPresetsJson(*saved), &error);
    if (!again || again->size() != saved->size()) __builtin_trap();
    for (std::size_t i = 0; i < saved->size(); ++i) {
      if ((*again)[i].name != (*saved)[i].name || (*again)[i].options != (*saved)[i].options) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
