#pragma once

#include <memory>

#include "export/WorksheetWriter.h"
#include "generation/Generation.h"

namespace tandrel {

// The PDF writer of a worksheet, or none when it cannot be had. Linked in from the PDF writer's
// library, or, in the tandrel program, reached through the desktop module loaded on demand
// (see src/export/CMakeLists.txt).
std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet);

}  // namespace tandrel
