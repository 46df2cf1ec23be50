// A damaged file moved aside; the player's folders themselves are the system's side's.

#include "system/user_folders.h"

#include <cerrno>
#include <cstring>

#include "system/files.h"

namespace {

constexpr char SET_ASIDE[] = ".bad"; // the damaged file's new name: records.bad
constexpr int BAD_NAMES    = 9;      // settings.bad, settings.bad.2 ... settings.bad.9

} // namespace

std::string set_aside(const std::string& path, bool keep_older) {
    if (folder_itself(path)) return "it is left where it is";
    std::string bad = path + SET_ASIDE;
    bool moved      = !keep_older && move_file(path, bad, true);
    for (int n = 1; keep_older && n <= BAD_NAMES && !moved; n++) {
        bad   = n == 1 ? path + SET_ASIDE : path + SET_ASIDE + "." + std::to_string(n);
        moved = move_file(path, bad, false);
        if (!moved && errno != EEXIST) break;
    }
    if (!moved) return std::string("it could not be moved aside (") + std::strerror(errno) + ")";
    return "it is now " + bad;
}
