#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "app/GenerateOptions.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

// Sets the window's controls from the request the way a user goes through the window: the
// operations and their rows, the number count and mixing, the exercise form, count and
// layout, then the export. Every change runs the window's own reactions, so their warnings
// and corrections apply; a value the window does not keep as given adds a line to
// `corrections` saying what it became. Returns the problem when an option names a control
// that the choices made so far have disabled.
std::optional<QString> ApplyToWindow(const GenerateRequest& request, WindowModel& window,
                                     QStringList& corrections);

// The window's choices as a request that ApplyToWindow puts back: the chosen preset or every
// usable control of the window's own options, with count, layout and export.
GenerateRequest RequestFromWindow(const WindowModel& window);

}  // namespace tandrel
