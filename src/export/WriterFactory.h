#pragma once

#include <memory>

#include "export/WorksheetWriter.h"
#include "generation/Generation.h"

namespace tandrel {

// The writer for the worksheet's export kind.
std::unique_ptr<WorksheetWriter> MakeWriter(const GeneratedWorksheet& worksheet);

}  // namespace tandrel
