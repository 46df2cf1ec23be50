// Finding the game's files: plain checks of folders, no file is opened here.

#include "system/data_dir.h"

#include "system/files.h"

namespace {

// Tests folders for the three subfolders the game needs. find_data_dir judges a folder asked for
// on its own, or else walks data_candidates in order and stops at the first that passes; it sets
// found on success and error on failure, never both.
constexpr const char* GAME_FOLDERS[] = {"font", "image_pr", "sound_pr"};

// why `dir`, asked for, does not hold the game's files
std::string why_not_the_files(const std::string& dir) {
    std::string trouble = folder_trouble(dir);
    return trouble.empty() ? "not the game's files (font/, image_pr/ and sound_pr/ are missing)"
                           : trouble;
}

} // namespace

bool has_game_files(const std::string& dir) {
    for (const char* sub : GAME_FOLDERS)
        if (!is_folder(dir + "/" + sub)) return false;
    return true;
}

std::vector<std::string> data_candidates(const std::string& exe_dir) {
    std::vector<std::string> dirs = {working_folder()};
    if (!exe_dir.empty() && same_folder(exe_dir, TOLVO_BUILD_DIR)) dirs.push_back(TOLVO_SOURCE_DIR);
    // Skipped for an empty exe_dir: on POSIX the path would become /../share/games/tolvo-racer,
    // normalised to /share/games/tolvo-racer, which has nothing to do with the program.
    if (!exe_dir.empty()) dirs.push_back(installed_data_dir(exe_dir));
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
        // No candidate is tried after a folder asked for fails, so a mistyped name is reported
        // rather than hidden by another folder's files.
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
