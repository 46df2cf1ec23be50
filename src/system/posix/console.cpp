// A POSIX program has the streams it was started with: nothing to reach.

#include "system/console.h"

void reach_parent_console() {}
