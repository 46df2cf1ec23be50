// The player's folders by the XDG base directories.

#include "system/user_folders.h"

#include <cstdlib>

namespace {

// Builds the folder's path as text only, without checking or creating it.
constexpr char FOLDER[] = "tolvo-racer";

} // namespace

std::string user_folder(const char* variable, const char* under_home) {
    const char* place = std::getenv(variable);
    // A relative value counts as unset, so HOME is used instead.
    if (place && place[0] == '/') return std::string(place) + "/" + FOLDER;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/" + under_home + "/" + FOLDER;
    return "";
}
