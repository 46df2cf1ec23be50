// Windows has no compose table to read: nothing to skip.

#include "system/no_compose.h"

void skip_compose_table() {}
