// Where the game keeps the player's files, and what becomes of one that cannot be read.
#pragma once

#include <string>

// $VARIABLE/tolvo-racer when the variable is an absolute path, else
// $HOME/UNDER_HOME/tolvo-racer; empty when neither is set. On Windows the roaming application
// data's tolvo-racer (%APPDATA%\tolvo-racer) for every variable.
std::string user_folder(const char* variable, const char* under_home);

// A file that cannot be read is moved aside as PATH.bad unless it is a folder, which is not the
// game's to move; the words that end the player's line saying so. The older PATH.bad is replaced,
// or, `keep_older`, kept: the file then takes the first free name of PATH.bad, PATH.bad.2 up to
// PATH.bad.9, and stays where it is when none is free.
std::string set_aside(const std::string& path, bool keep_older = false);
