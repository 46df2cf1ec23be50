// Looking the game's keys up through the keyboard layout.

#include "state/keys.h"

namespace {

// what each game key produces
constexpr SDL_Keycode KEYS[GAME_KEYS] = {
    SDLK_a,      // KEY_A
    SDLK_s,      // KEY_S
    SDLK_z,      // KEY_Z
    SDLK_1,      // KEY_1
    SDLK_2,      // KEY_2
    SDLK_3,      // KEY_3
    SDLK_4,      // KEY_4
    SDLK_5,      // KEY_5
    SDLK_6,      // KEY_6
    SDLK_RETURN, // KEY_RETURN
    SDLK_LEFT,   // KEY_LEFT
    SDLK_RIGHT,  // KEY_RIGHT
};

} // namespace

SDL_Scancode scancode_of(GameKey k) { return key_place(KEYS[k]); }

bool held(const Uint8* key, GameKey k) { return key[scancode_of(k)] == 1; }

// SDL names a scan code as a US keyboard labels its key ("A", "1", "Return"), and names a key
// code by the same word
SDL_Scancode place_of(SDL_Keycode key, SDL_Scancode typed_at) {
    return typed_at != SDL_SCANCODE_UNKNOWN ? typed_at
                                            : SDL_GetScancodeFromName(SDL_GetKeyName(key));
}

SDL_Scancode key_place(SDL_Keycode key) { return place_of(key, SDL_GetScancodeFromKey(key)); }

bool presses(const SDL_Keysym& pressed, SDL_Keycode key) {
    return pressed.sym == key ||
           (pressed.scancode != SDL_SCANCODE_UNKNOWN && pressed.scancode == key_place(key));
}
