#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kinds/Catalogue.h"

namespace tandrel::kinds {

// The saved-presets file's text: {"saved": [{"name": …, "options": […]}, …]}, each preset a
// name and the options of `tandrel generate` it stands for, in UTF-8. The file itself, and its
// lock, are the desktop's (stores/SavedPresetStore.h).
struct StoredPreset {
  std::string name;
  std::vector<std::string> options;
};

// A name fits on one line of --list-presets and in the window's list.
inline constexpr std::size_t kLongestPresetName = 40;

// Why `name` cannot name a saved preset: empty, longer than kLongestPresetName, holding a
// control character or a line break, or the id of a preset of `builtIn` (which would hide it).
std::optional<std::string> PresetNameProblem(std::string_view name, const Catalogue* builtIn);

// The presets of a saved-presets file's text; nothing, with the reason in Chinese (its line),
// when the text is not such a file. Entries without a name are passed over.
std::optional<std::vector<StoredPreset>> ParseSavedPresets(std::string_view json,
                                                           std::string* error);

// The text of a saved-presets file holding `presets`, indented four spaces a level.
std::string SavedPresetsJson(const std::vector<StoredPreset>& presets);

}  // namespace tandrel::kinds
