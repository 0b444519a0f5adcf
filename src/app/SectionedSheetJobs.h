#pragma once

#include <QString>

#include <cstdint>

#include "app/CommandLine.h"
#include "app/GenerateOptions.h"
#include "generation/Outcome.h"
#include "kinds/PresetCatalogue.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// Whether the line asks for a sheet of sections or numbered copies (--sheet, --copies above 1,
// --save-sheet) rather than today's single worksheet.
bool WantsSectionedSheet(const GenerateRequest& request);

// The sheet the line describes: --sheet's template, or the window's choices as one section
// (corrections noted on the console), with the line's sheet-wide options over it. Refused with
// the reason of a broken template, a missing settings file or options that do not go together.
// `catalogue` supplies the presets; null when there is none.
Result<sections::SheetPlan> SettleSheetPlan(const GenerateRequest& request, Console& console,
                                            const QString& programFolder,
                                            const kinds::Catalogue* catalogue);

// Why the plan's answers cannot be printed as asked: only a PDF has a teacher's key or draws a
// QR code, and either needs the answers; nothing when they can.
std::optional<QString> AnswerOptionsProblem(const sections::SheetPlan& plan);

// The seed of the copy whose number `tandrel answers` was given; refused when the number was
// made for other settings or mistyped.
Result<std::uint32_t> SeedOfCopy(const QString& sheetNumber, const sections::SheetPlan& plan);

// The answer key of `copy` as lines without CR, every exercise labelled as the copy's format
// prints it; refused when the format cannot say (a PDF without its fonts).
Result<QString> AnswerKeyLines(const sections::SectionedSheet& copy);

// --save-sheet: the plan saved as a template. Returns the exit status.
int SaveSheetAsTemplate(const sections::SheetPlan& plan, const QString& path, Console& console);

// The copies of the plan generated and written, every file written printed. Returns the exit
// status.
int WriteSheetCopies(const sections::SheetPlan& plan, const kinds::Catalogue* catalogue,
                     const GenerateRequest& request, const CommandLineContext& context);

// `tandrel answers 卷号`: the copy of `seed` rebuilt with its answers; its answer key printed,
// or with --output the copy and its answers written to that file. Returns the exit status.
int WriteAnswers(const sections::SheetPlan& plan, std::uint32_t seed,
                 const kinds::Catalogue* catalogue, const GenerateRequest& request,
                 const CommandLineContext& context);

}  // namespace tandrel
