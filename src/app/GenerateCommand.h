#pragma once

#include "app/CommandLine.h"
#include "app/GenerateOptions.h"
#include "kinds/PresetCatalogue.h"

namespace tandrel {

// Builds the window from the settings file, applies the request to it and presses Start.
// Prints the written file's path; messages go to the error stream as the window would show
// them. `catalogue`, when given, supplies the presets of the window's "题目模板" list. Returns
// the exit status.
int RunGenerate(const GenerateRequest& request, const CommandLineContext& context,
                const kinds::Catalogue* catalogue = nullptr);

}  // namespace tandrel
