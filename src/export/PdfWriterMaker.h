#pragma once

#include <memory>

#include "export/WorksheetWriter.h"
#include "generation/Generation.h"
#include "generation/Outcome.h"

namespace tandrel {

// The PDF writer of a worksheet, or why it cannot be had. Linked in from the PDF writer's
// library, or, in the tandrel program, reached through the desktop module loaded on demand
// (see src/export/CMakeLists.txt).
Result<std::unique_ptr<WorksheetWriter>> MakePdfWriter(const GeneratedWorksheet& worksheet);

}  // namespace tandrel
