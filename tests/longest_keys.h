// The keys SDL gives the longest names, for tests of the places that name the player's keys.
#pragma once

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

#include "kept/settings.h"

// the settings with the race controls on the keys with SDL's longest names, the longest first
// ("Keypad MemSubtract", "Keypad MemMultiply", ...), each name once
inline Settings longest_named_keys() {
    std::vector<SDL_Keycode> keys;
    for (int s = 0; s < SDL_NUM_SCANCODES; s++)
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(SDL_Scancode(s)));
    std::stable_sort(keys.begin(), keys.end(), [](SDL_Keycode a, SDL_Keycode b) {
        return std::strlen(SDL_GetKeyName(a)) > std::strlen(SDL_GetKeyName(b));
    });
    Settings settings;
    std::copy(keys.begin(), keys.begin() + RACE_CONTROLS, settings.keys);
    return settings;
}
