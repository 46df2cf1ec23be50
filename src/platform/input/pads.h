// Gamepads around the game: any controller SDL knows, plugged in before or during play, read
// into the same key snapshot the frame reads, so the game sees keys as it does from the
// keyboard. What each button, stick and trigger presses is one table in pads.cpp. A port to
// another platform than SDL replaces this file.
#pragma once

#include <SDL.h>

constexpr int MAX_PADS             = 4;
constexpr Sint16 STICK_DEAD_ZONE   = 32767 / 3; // a stick steers past about a third of its way
constexpr Sint16 TRIGGER_THRESHOLD = 32767 / 3; // and a trigger counts past a third of its pull

struct Pads {
    SDL_GameController* open[MAX_PADS] = {};
    int choose = -1; // the car kind (0 to 5) a pad chose on car select, for the next frame only
    // buttons held when car select was confirmed: they press nothing on the title until let go,
    // so the press that confirmed does not start a race as well
    bool spent[SDL_CONTROLLER_BUTTON_MAX] = {};
    int last_state                        = -1;   // the game's state at the last merge
    bool rumble                           = true; // the player's setting
    Uint32 rumbling_until                 = 0;    // SDL_GetTicks when the last rumble ends
};

// A crash's rumble: short and light, on every pad that can rumble; hits that go on hold one
// rumble, asked again only as it nears its end, never restarted each frame.
constexpr Uint16 RUMBLE_LOW = 0x3000, RUMBLE_HIGH = 0x2000; // of 0xffff, the two motors
constexpr Uint32 RUMBLE_MS = 150;

// A crash at `now` (SDL_GetTicks): the pads rumble, unless the player turned it off.
void rumble_pads(Pads& p, Uint32 now);

// Starts SDL's game controllers; the pads already plugged in arrive as events.
bool open_pads(Pads& p);
void close_pads(Pads& p);

// A pad plugged in or pulled out, or a move of the choice on car select (d-pad left and right,
// or the shoulder buttons) from the kind `chosen` now.
void pad_event(Pads& p, const SDL_Event& e, int state, int chosen);

// The choice on car select moved `step` kinds on from `chosen` (within the six), pressed at the
// next merge: the d-pad's and shoulder buttons' way, and the arrow keys'.
void choose_next_car(Pads& p, int chosen, int step);

// `keys` (SDL_NUM_SCANCODES of them) becomes the `keyboard` snapshot with what the pads press in
// the game's `state`
void merge_pads(Pads& p, const Uint8* keyboard, Uint8* keys, int state);
