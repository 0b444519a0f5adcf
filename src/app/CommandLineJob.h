#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/Console.h"
#include "app/GenerateOptions.h"
#include "app/WorksheetJob.h"
#include "generation/Outcome.h"
#include "kinds/PresetCatalogue.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// What a command line does once it has been read whole.
enum class JobAction {
  PrintText,          // --help, --version and the commands' --help: `text` on stdout
  RemovePreset,       // generate --remove-preset
  ListPresets,        // generate --list-presets
  SavePreset,         // generate --save-preset
  WriteWorksheet,     // generate: one worksheet of the window's choices
  WriteSheetCopies,   // generate: copies of a sheet of sections
  SaveSheetTemplate,  // generate --save-sheet
  WriteAnswers,       // answers: the answer key printed, or with --output the copy written
};

// A command line read whole before anything is loaded or written: a saved preset's options in
// place of its name, the catalogue and a sheet template read, the window's choices applied, a
// sheet number checked and the kind of file the job writes settled. The process decides from
// it what to load (NeedsDesktopModule), then runs it.
struct CommandLineJob {
  JobAction action = JobAction::PrintText;
  QString text;
  GenerateRequest request;
  std::unique_ptr<kinds::Catalogue> catalogue;  // read when the line or its template needs it
  std::unique_ptr<WindowWithChoices> window;    // WriteWorksheet
  sections::SheetPlan plan;                     // the sheet jobs and the answers
  std::uint32_t seed = 0;                       // the answers: the seed of the numbered copy
  std::optional<ExportKind> writtenKind;        // the kind of file written; none when none is
  bool opensFile = false;                       // --open: the written file goes to the desktop
};

// Reads `arguments` (the program's name first) whole; refused with the reason of the first
// problem found. Corrections of values out of range are noted on `console`. `programFolder`
// holds the default settings file.
Result<CommandLineJob> SettleCommandLine(const QStringList& arguments, Console& console,
                                         const QString& programFolder);

// What a job needs of the desktop module, and why.
enum class DesktopNeed {
  None,
  OpenTheFile,  // --open with a desktop to hand the file to; without one nothing is opened
  DrawThePdf,   // a PDF's fonts are found and measured through the GUI application
};
DesktopNeed NeedsDesktopModule(const CommandLineJob& job, bool desktopAvailable);

}  // namespace tandrel
