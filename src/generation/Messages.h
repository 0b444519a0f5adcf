#pragma once

// The two interfaces through which a run talks to whoever started it: the message boxes
// (Dialogs.h) and the progress of a pass (ProgressSink.h).
#include "generation/Dialogs.h"
#include "generation/ProgressSink.h"
