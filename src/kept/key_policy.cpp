// The keys a race control may take: none the game keeps for itself or makes a chord with, and
// only those whose SDL name reads back as the key.

#include "kept/key_policy.h"

#include <algorithm>
#include <iterator>

#include "kept/own_keys.h"

bool may_take(SDL_Keycode key, Uint16 held) {
    constexpr SDL_Keycode CHORD_KEYS[] = {SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT};
    auto among                         = [key](const auto& keys) {
        return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
    };
    return !(held & (KMOD_CTRL | KMOD_ALT)) && !among(CHORD_KEYS) && !kept_by_the_game(key);
}

bool nameable(SDL_Keycode key) {
    const char* name = SDL_GetKeyName(key);
    return name[0] != '\0' && SDL_GetKeyFromName(name) == key;
}
