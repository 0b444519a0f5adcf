#pragma once

#include "generation/WorksheetSettings.h"

namespace tandrel {

// Whether this build has a writer for `kind`; MakeWriter returns none otherwise.
bool HasWriter(ExportKind kind);

}  // namespace tandrel
