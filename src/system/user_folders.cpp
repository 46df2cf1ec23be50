// The player's folders by the XDG base directories, and a damaged file moved aside.

#include "system/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char FOLDER[]    = "tolvo-racer";
constexpr char SET_ASIDE[] = ".bad"; // the damaged file's new name: records.bad
constexpr int BAD_NAMES    = 9;      // settings.bad, settings.bad.2 ... settings.bad.9

// `path` renamed `bad` where no file of that name is; false, with errno, when it cannot be
bool move_to_free_name(const std::string& path, const std::string& bad) {
    if (link(path.c_str(), bad.c_str()) == 0) {
        unlink(path.c_str()); // the file by its new name alone
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st; // a file system without hard links: looked at, then renamed
    if (lstat(bad.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(path.c_str(), bad.c_str()) == 0;
}

} // namespace

std::string user_folder(const char* variable, const char* under_home) {
    const char* place = std::getenv(variable);
    if (place && place[0] == '/') return std::string(place) + "/" + FOLDER;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/" + under_home + "/" + FOLDER;
    return "";
}

std::string set_aside(const std::string& path, bool keep_older) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is left where it is";
    std::string bad = path + SET_ASIDE;
    bool moved      = !keep_older && std::rename(path.c_str(), bad.c_str()) == 0;
    for (int n = 1; keep_older && n <= BAD_NAMES && !moved; n++) {
        bad   = n == 1 ? path + SET_ASIDE : path + SET_ASIDE + "." + std::to_string(n);
        moved = move_to_free_name(path, bad);
        if (!moved && errno != EEXIST) break;
    }
    if (!moved) return std::string("it could not be moved aside (") + std::strerror(errno) + ")";
    return "it is now " + bad;
}
