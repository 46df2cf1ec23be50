// The data folder's place on a POSIX system: the program's folder from /proc/self/exe, and the
// installed files under share/games beside its games/ folder.

#include "system/data_dir.h"

#include <climits>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr char INSTALLED[] = "/../share/games/tolvo-racer"; // from games/

} // namespace

std::string installed_data_dir(const std::string& exe_dir) {
    return std::filesystem::path(exe_dir + INSTALLED).lexically_normal().string();
}

bool enter_data_dir(const std::string& dir) { return chdir(dir.c_str()) == 0; }

std::string program_dir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, size_t(n));
    return path.substr(0, path.find_last_of('/'));
}
