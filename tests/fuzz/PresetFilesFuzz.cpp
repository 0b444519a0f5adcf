// Any preset catalogue or saved-presets file: each reader refuses it with a reason or gives
// presets it can use, without a crash or undefined behaviour.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "kinds/PresetCatalogue.h"
#include "kinds/SavedPresets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandrel::kinds;
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  const CatalogueLoad load = ParseCatalogue(json);
  if (load.error.isEmpty()) {
    if (load.catalogue.presets.empty()) __builtin_trap();
    for (const Preset& preset : load.catalogue.presets) {
      if (preset.id.empty() || load.catalogue.Find(preset.id) == nullptr) __builtin_trap();
      if (preset.parts.empty()) __builtin_trap();
    }
  }

  QString error;
  const std::optional<std::vector<SavedPreset>> saved = ParseSavedPresets(json, &error);
  if (saved.has_value() == !error.isEmpty()) __builtin_trap();
  if (saved) {
    for (const SavedPreset& preset : *saved) {
      if (preset.name.isEmpty()) __builtin_trap();
    }
  }
  return 0;
}
