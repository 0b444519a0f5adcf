#pragma once

#include <memory>

#include "export/WorksheetWriter.h"
#include "generation/Generation.h"
#include "generation/Outcome.h"

namespace tandrel {

// The writer for the worksheet's export kind, or why there is none.
Result<std::unique_ptr<WorksheetWriter>> MakeWriter(const GeneratedWorksheet& worksheet);

}  // namespace tandrel
