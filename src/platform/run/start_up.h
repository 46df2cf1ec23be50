// The run's start: the data folder, the media libraries, the window, the sound, the game and what
// is kept, in the order the first frame needs them.
#pragma once

#include "platform/run/options.h"

// Everything the loop needs, in order: 0, or the exit status of a start that failed (said, and
// shut down).
int start_up(const Options& options);
