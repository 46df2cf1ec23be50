// Finding the game's files: plain checks of folders, no file is opened here.

#include "system/data_dir.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* GAME_FOLDERS[] = {"font", "image_pr", "sound_pr"};
constexpr char INSTALLED[]           = "/../share/games/tolvo-racer"; // from games/

bool is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// the same folder by two names (links, "..", a trailing slash)
bool same_folder(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string working_dir() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// why `dir`, asked for, does not hold the game's files
std::string why_not_the_files(const std::string& dir) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? "no such folder"
                   : std::string("cannot look in the folder (") + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode)) return "not a folder";
    return "not the game's files (font/, image_pr/ and sound_pr/ are missing)";
}

} // namespace

bool has_game_files(const std::string& dir) {
    for (const char* sub : GAME_FOLDERS)
        if (!is_folder(dir + "/" + sub)) return false;
    return true;
}

std::vector<std::string> data_candidates(const std::string& exe_dir) {
    std::vector<std::string> dirs = {working_dir()};
    if (!exe_dir.empty() && same_folder(exe_dir, TOLVO_BUILD_DIR)) dirs.push_back(TOLVO_SOURCE_DIR);
    if (!exe_dir.empty())
        dirs.push_back(std::filesystem::path(exe_dir + INSTALLED).lexically_normal().string());
    return dirs;
}

bool find_data_dir(const std::string& asked, const std::string& exe_dir, std::string& found,
                   std::string& error) {
    if (!asked.empty()) {
        if (has_game_files(asked)) {
            found = asked;
            return true;
        }
        error = asked + ": " + why_not_the_files(asked);
        return false;
    }
    std::vector<std::string> dirs = data_candidates(exe_dir);
    std::string tried;
    for (const std::string& dir : dirs) {
        if (has_game_files(dir)) {
            found = dir;
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    error = "cannot find the game's files (font/, image_pr/ and sound_pr/); looked in " + tried +
            " (use --data FOLDER to name the folder that holds them)";
    return false;
}

bool enter_data_dir(const std::string& dir) { return chdir(dir.c_str()) == 0; }

std::string program_dir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, size_t(n));
    return path.substr(0, path.find_last_of('/'));
}
