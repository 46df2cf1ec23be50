// The player's folders by the XDG base directories, and a damaged file moved aside.

#include "kept/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char FOLDER[]    = "tolvo-racer";
constexpr char SET_ASIDE[] = ".bad"; // the damaged file's new name: records.bad

} // namespace

std::string user_folder(const char* variable, const char* under_home) {
    const char* place = std::getenv(variable);
    if (place && place[0] == '/') return std::string(place) + "/" + FOLDER;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/" + under_home + "/" + FOLDER;
    return "";
}

std::string set_aside(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is left where it is";
    std::string bad = path + SET_ASIDE;
    if (std::rename(path.c_str(), bad.c_str()) != 0)
        return std::string("it could not be moved aside (") + std::strerror(errno) + ")";
    return "it is now " + bad;
}
