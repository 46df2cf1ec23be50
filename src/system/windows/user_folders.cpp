// The player's folder on Windows: the roaming application data (SHGetKnownFolderPath), which
// %APPDATA% names, for settings and records alike.

#include "system/user_folders.h"

#include <shlobj.h>

#include "system/windows/wide.h"

namespace {

constexpr char FOLDER[] = "\\tolvo-racer";

} // namespace

// the XDG variables are Linux's; Windows has one place for both
std::string user_folder(const char*, const char*) {
    wchar_t* place = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &place) == S_OK)
        folder = utf8(place) + FOLDER;
    CoTaskMemFree(place);
    return folder;
}
