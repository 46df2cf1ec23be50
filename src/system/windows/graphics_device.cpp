// Every Windows machine has a display adapter's driver, whose OpenGL the renderer's name tells
// apart from Windows' own in software.

#include "system/graphics_device.h"

bool graphics_device() { return true; }
