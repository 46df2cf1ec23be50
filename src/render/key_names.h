// The player's keys named on the screens: SDL's names, shortened where a line has no room for
// them ("Keypad MemSubtract", then "KP MemSubtract", then cut: "KP MemSu.").
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <functional>
#include <initializer_list>
#include <string>

#include "render/view.h"

constexpr int LINE_MARGIN = 10;                       // px kept clear at each edge of the picture
constexpr int LINE_ROOM   = VIEW_W - 2 * LINE_MARGIN; // px: the widest line the picture takes

// `key`'s name in at most `most` characters (a UTF-8 sequence each): SDL's when it is short
// enough, else with its long words shortened, else cut and ended with a "." (never to fewer than
// three characters with it)
std::string key_name(SDL_Keycode key, int most);

// a line naming keys, each in at most `most` characters
using KeyLine = std::function<std::string(int most)>;

// The first of `forms` (the full line first, then shorter wordings) that stands within `room`
// pixels drawn in `font`, with the longest names that let one stand: a shorter wording is taken
// before any name is shortened. The last form with the shortest names when none stands.
std::string fit_key_names(std::initializer_list<KeyLine> forms, TTF_Font* font,
                          int room = LINE_ROOM);
