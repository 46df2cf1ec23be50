// Where the game's files are: the folder holding font/, image_pr/ and sound_pr/. Every file name
// in the game is relative to it; the game makes it its working folder before loading anything.
#pragma once

#include <string>
#include <vector>

// whether `dir` holds the game's three folders
bool has_game_files(const std::string& dir);

// The folders to look in, in order: the working folder; the source root, when the game runs
// from the folder it was built in (`exe_dir`: the folder of the running program); the
// installed data folder (installed_data_dir).
std::vector<std::string> data_candidates(const std::string& exe_dir);

// Where an installed game's files are for the program in `exe_dir`: share/games/tolvo-racer
// beside its games/ folder on a POSIX system, the program's own folder on Windows.
std::string installed_data_dir(const std::string& exe_dir);

// The folder to use: `asked` (from --data) when given, which must hold the files; else the first
// candidate that does. False, with one line saying why and where it looked, when none does.
bool find_data_dir(const std::string& asked, const std::string& exe_dir, std::string& found,
                   std::string& error);

// Makes `dir` the working folder, as the game does with the one found; false when it cannot.
bool enter_data_dir(const std::string& dir);

// the folder of the running program; empty when the system cannot say
std::string program_dir();
