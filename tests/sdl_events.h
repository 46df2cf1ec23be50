// Events as SDL hands them to the screens around the game: a key pressed (with its modifiers, and
// whether it is the keyboard's repeat) and a gamepad button pressed.
#pragma once

#include <SDL.h>

inline SDL_Event key_down(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type           = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat     = repeat;
    return e;
}

inline SDL_Event button_down(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type           = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(b);
    return e;
}
