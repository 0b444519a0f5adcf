#pragma once

#include <QString>

#include <memory>

#include "app/CommandLine.h"
#include "app/ConsoleDialogs.h"
#include "app/GenerateOptions.h"
#include "generation/Outcome.h"
#include "kinds/PresetCatalogue.h"
#include "ui/model/SystemSettings.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

// The window as the command line sets it: built from the settings file, the line's options
// applied, its messages going to the console.
struct WindowWithChoices {
  WindowWithChoices(Console& console, bool answerYes, const SystemSettings& settings)
      : dialogs(console, answerYes), window(dialogs, settings) {}

  ConsoleDialogs dialogs;
  WindowModel window;
};

// The window with the request applied; the values it corrected are noted on the console.
// Refused, with the reason, when the settings file named does not exist or an option names a
// control that the choices before it have disabled. `catalogue`, when given, supplies the
// presets of the window's "题目模板" list.
Result<std::unique_ptr<WindowWithChoices>> ChooseInWindow(const GenerateRequest& request,
                                                          Console& console,
                                                          const QString& programFolder,
                                                          const kinds::Catalogue* catalogue);

// Presses Start on the window: the worksheet written, its path printed, and the file handed to
// the desktop with --open. Messages go to the error stream as the window would show them.
// Returns the exit status.
int WriteWorksheet(WindowWithChoices& chosen, const GenerateRequest& request,
                   const CommandLineContext& context);

}  // namespace tandrel
