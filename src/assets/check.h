// Whole-file checks made before a file is handed to the media libraries: a PNG must hold every
// chunk intact up to its end, an Ogg stream every page up to its last, a TrueType face every
// table it lists. So a cut or damaged file is refused with one clear reason instead of being
// half read.
#pragma once

#include <string>

bool check_png(const char* path, std::string& error);
bool check_ogg(const char* path, std::string& error);
bool check_ttf(const char* path, std::string& error);
