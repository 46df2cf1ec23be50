// The data folder's place on Windows: the folder of the .exe (GetModuleFileNameW), where the
// game's files lie beside it.

#include "system/data_dir.h"

#include <vector>

#include "system/windows/wide.h"

std::string installed_data_dir(const std::string& exe_dir) { return exe_dir; }

bool enter_data_dir(const std::string& dir) { return SetCurrentDirectoryW(wide(dir).c_str()); }

std::string program_dir() {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
        if (n == 0) return "";
        if (n < buf.size()) break;
        buf.resize(buf.size() * 2); // cut short: a longer path
    }
    std::string path = utf8(buf.data());
    return path.substr(0, path.find_last_of("\\/"));
}
