// The X input method's compose table left empty for a game that takes no typed text.

#include "system/no_compose.h"

#include <cstdlib>

void skip_compose_table() { setenv("XCOMPOSEFILE", "/dev/null", 0); }
