#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generation/WorksheetSettings.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

// Puts a section's choices back into the window the way a user would set them: "自定义"
// first, then every row of "类型" (also those of unticked operations, whose values the window
// keeps), the operations, the number count and mixing, the exercise form, the preset named by
// `presetId` (none when empty), the count, the per-row and the vertical forms. Every step runs
// the window's own reactions; a control the earlier choices left unusable is passed over, as
// the user could not have set it either. The sheet's export kind,
// answers and page numbering are left as the window has them. Returns the problem when the
// preset is unknown to the window.
std::optional<std::string> LoadChoicesIntoWindow(WindowModel& window, std::string_view presetId,
                                                 const WindowChoices& choices);

}  // namespace tandrel
