// The race controls on the player's keys, pressed on the platform's side as the pads press the
// game's keys: the rules still read their own keys. In a race, the keys the rules steer,
// accelerate and brake with are held exactly while the player's keys for them are; everywhere
// else (the title's A, car select's digits) every key means what it always has.
#pragma once

#include <SDL.h>

#include "kept/settings.h"
#include "state/keys.h" // key_place

// Keys held as a race gives way to the title (A held through the goal) press nothing there until
// let go, as a pad's confirming press on car select presses nothing on the title: the next race
// starts when the player asks for it.
struct HeldOver {
    bool spent[SDL_NUM_SCANCODES] = {};
    int last_state                = -1; // the game's state at the last snapshot
};
// `keys` (SDL_NUM_SCANCODES of them, the snapshot for a frame in the game's `state`) without the
// keys held over
void hold_over(HeldOver& h, Uint8* keys, int state);

// `keys` (SDL_NUM_SCANCODES of them) becomes the `keyboard` snapshot with the race controls on
// `controls`, the player's keys, in the game's `state`
void remap_keys(const SDL_Keycode (&controls)[RACE_CONTROLS], const Uint8* keyboard, Uint8* keys,
                int state);
