#pragma once

#include "app/CommandLine.h"
#include "app/GenerateOptions.h"
#include "kinds/PresetCatalogue.h"

namespace tandrel {

// Whether the line asks for a sheet of sections or numbered copies (--sheet, --copies above 1,
// --save-sheet) rather than today's single worksheet.
bool WantsSheet(const GenerateRequest& request);

// `tandrel generate` for a sheet: the plan from --sheet's template or from the window's
// choices as one section, the line's sheet-wide options over it; then saved as a template
// (--save-sheet) or generated and written, printing every file written. `catalogue` supplies
// the presets; when it is null the built-in catalogue is read if the plan needs it.
int RunSheet(const GenerateRequest& request, const CommandLineContext& context,
             const kinds::Catalogue* catalogue);

// `tandrel answers 卷号`: the copy of that sheet number rebuilt from the same settings; its
// answer key printed, or with --output the copy and its answers written to that file.
int RunAnswers(const GenerateRequest& request, const CommandLineContext& context,
               const kinds::Catalogue* catalogue);

}  // namespace tandrel
