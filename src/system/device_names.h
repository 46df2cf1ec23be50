// Windows' reserved device names: a path whose last part is CON, PRN, AUX, NUL, COM1 to COM9 or
// LPT1 to LPT9 (in any case, with any extension, trailing dots or spaces) names a device there,
// not a file, wherever its folder; the game refuses one as it refuses a pipe.
#pragma once

#include <string>

bool device_name(const std::string& path);
