#pragma once

#include <string>

#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// The settings that decide the exercises of a copy and the numbers they carry, one per line,
// each value as the core reads it ("0100" and "100" in the count box are the same sheet).
// Export format, answers, copies and page numbering are left out: a copy printed as a PDF and
// its answers rebuilt as text belong to the same plan.
std::string CanonicalPlanText(const SheetPlan& plan);

}  // namespace tandrel::sections
