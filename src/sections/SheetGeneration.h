#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/Messages.h"
#include "kinds/Catalogue.h"
#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// What a run of the section's own choices reads, as the window's Start reads them (its count
// box left first); the sheet's export kind, answers and page numbering are not applied.
WorksheetSettings SectionSettings(const SectionPlan& section);

// The exercises of one copy of `plan`, over all its sections.
int SheetExerciseCount(const SheetPlan& plan);
// Why `plan` is larger than a copy may be (kMaxSections, kMaxSheetExercises), in Chinese.
std::optional<std::string> SheetSizeProblem(const SheetPlan& plan);

// The copies of `plan`, copy k drawn from its own seed (the first from `firstSeed`); each carries
// its sheet number. Checks and questions of every section go to `dialogs`; nothing when a check
// refuses. `catalogue` may be null when no section names a preset.
std::optional<std::vector<SectionedSheet>> GenerateCopies(const SheetPlan& plan,
                                                          const kinds::Catalogue* catalogue,
                                                          std::uint32_t firstSeed, Dialogs& dialogs,
                                                          ProgressSink& progress);

// The sheet number (卷号) of a copy: its seed and a digest of the plan, 8 characters that read
// aloud without confusion.
std::string SheetNumber(std::uint32_t seed, const SheetPlan& plan);
// A number as it is printed, whatever way it was typed ("jg1c-4b76", O for 0); nothing when it
// is malformed. It says nothing of the plan it was made for.
std::optional<std::string> CanonicalSheetNumber(std::string_view sheetNumber);
// The seed of a sheet number made for `plan`; nothing when the number is malformed or was made
// for other settings.
std::optional<std::uint32_t> SeedOfSheetNumber(std::string_view sheetNumber, const SheetPlan& plan);

}  // namespace tandrel::sections
