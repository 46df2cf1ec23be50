// The keys the game reads from the frame's keyboard snapshot, found through the player's
// keyboard layout: the keys that produce A, S, Z and the digits 1 to 6 wherever they lie. A
// layout with no key for a letter (Russian, Greek) gives the key where the letter lies on a US
// keyboard.
#pragma once

#include <SDL.h>

enum GameKey {
    KEY_A, // start a race; accelerate
    KEY_S, // open car select
    KEY_Z, // brake
    KEY_1, // car kinds 0 to 5 on the car-select screen, main keyboard only
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_RETURN, // back to the title
    KEY_LEFT,
    KEY_RIGHT,
    GAME_KEYS,
};

// the digit key that chooses car kind `kind` (0 to 5) on car select: [1] for kind 0
constexpr GameKey kind_key(int kind) { return GameKey(KEY_1 + kind); }

// where the key lies on the keyboard: the scan code for its key code in the current layout
SDL_Scancode scancode_of(GameKey k);

// whether the key is held in the snapshot (indexed by scan code, 1 while held)
bool held(const Uint8* key, GameKey k);

// Where `key` lies, given `typed_at`, the key that types it in the layout: there, or, when no key
// types it (SDL_SCANCODE_UNKNOWN), where it lies on a US keyboard (SDL_SCANCODE_UNKNOWN for a
// key a US keyboard has not).
SDL_Scancode place_of(SDL_Keycode key, SDL_Scancode typed_at);
// where `key` lies in the current layout, as place_of tells; on a US keyboard before the layout
// is known (no window yet)
SDL_Scancode key_place(SDL_Keycode key);
// whether the key pressed is `key`: it types it, or it lies where key_place puts `key` (the key
// at O's place is O on a Russian keyboard; on a French one A is where Q is on a US one)
bool presses(const SDL_Keysym& pressed, SDL_Keycode key);
