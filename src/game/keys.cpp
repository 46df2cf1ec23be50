// Looking the game's keys up through the keyboard layout.

#include "game/keys.h"

namespace {

struct KeyName {
    SDL_Keycode code;      // what the key produces
    SDL_Scancode fallback; // where it lies on a common Latin keyboard, when no layout is known
};

constexpr KeyName KEYS[GAME_KEYS] = {
    {SDLK_a, SDL_SCANCODE_A},           // KEY_A
    {SDLK_s, SDL_SCANCODE_S},           // KEY_S
    {SDLK_z, SDL_SCANCODE_Z},           // KEY_Z
    {SDLK_1, SDL_SCANCODE_1},           // KEY_1
    {SDLK_2, SDL_SCANCODE_2},           // KEY_2
    {SDLK_3, SDL_SCANCODE_3},           // KEY_3
    {SDLK_4, SDL_SCANCODE_4},           // KEY_4
    {SDLK_5, SDL_SCANCODE_5},           // KEY_5
    {SDLK_6, SDL_SCANCODE_6},           // KEY_6
    {SDLK_RETURN, SDL_SCANCODE_RETURN}, // KEY_RETURN
    {SDLK_LEFT, SDL_SCANCODE_LEFT},     // KEY_LEFT
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT},   // KEY_RIGHT
};

} // namespace

SDL_Scancode scancode_of(GameKey k) {
    SDL_Scancode s = SDL_GetScancodeFromKey(KEYS[k].code);
    return s == SDL_SCANCODE_UNKNOWN ? KEYS[k].fallback : s;
}

bool held(const Uint8* key, GameKey k) { return key[scancode_of(k)] == 1; }
