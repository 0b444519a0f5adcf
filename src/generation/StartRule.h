#pragma once

#include "generation/Outcome.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// Whether any of the four operations is ticked.
bool AnyOperation(const WindowChoices& choices);
// When Start and Print may run the window's own options (a chosen preset brings its operations
// and is never held back): refused, with the reason the greyed buttons show, when no operation
// is ticked or when the dividend has fewer digits than the divisor, even while division is
// unticked, since the digit boxes keep their values.
Status StartAllowed(const WindowChoices& choices);

}  // namespace tandrel
