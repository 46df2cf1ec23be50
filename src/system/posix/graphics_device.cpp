// The devices looked for in /dev: /dev/nvidia0, or a DRM render node /dev/dri/renderD*.

#include "system/graphics_device.h"

#include <cstring>
#include <dirent.h>
#include <unistd.h>

bool graphics_device() {
    if (access("/dev/nvidia0", F_OK) == 0) return true;
    DIR* dir = opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (dirent* e = readdir(dir))
        if (std::strncmp(e->d_name, "renderD", 7) == 0) found = true;
    closedir(dir);
    return found;
}
