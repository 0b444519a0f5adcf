#pragma once

#include <vector>

#include "kinds/Catalogue.h"
#include "ui/model/WindowPreset.h"

namespace tandrel {

// The catalogue's presets as the window's "题目模板" list offers them.
std::vector<WindowPreset> WindowPresets(const kinds::Catalogue& catalogue);

}  // namespace tandrel
