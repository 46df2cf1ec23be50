// The view's one setting: whether targets taller than 600 rows are screens (see view.h).

#include "render/view.h"

bool sharp_view = false;
