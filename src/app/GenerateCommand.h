#pragma once

#include "app/CommandLine.h"
#include "app/GenerateOptions.h"

namespace tandrel {

// Builds the window from the settings file, applies the request to it and presses Start.
// Prints the written file's path; messages go to the error stream as the window would show
// them. Returns the exit status.
int RunGenerate(const GenerateRequest& request, const CommandLineContext& context);

}  // namespace tandrel
