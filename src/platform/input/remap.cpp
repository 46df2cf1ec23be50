// Each race control's game key held by the player's key for it.

#include "platform/input/remap.h"

#include <algorithm>

#include "state/globals.h"
#include "state/keys.h"

namespace {

// the key the rules read for each race control they have (pausing is the platform's own)
constexpr GameKey GAME_KEY_OF[] = {KEY_LEFT, KEY_RIGHT, KEY_A, KEY_Z};
static_assert(std::size(GAME_KEY_OF) == PAUSE, "a game key for each control before pausing");

} // namespace

void hold_over(HeldOver& h, Uint8* keys, int state) {
    bool title_again = racing(h.last_state) && state == TITLE;
    h.last_state     = state;
    for (int s = 0; s < SDL_NUM_SCANCODES; s++) {
        h.spent[s] = keys[s] && (h.spent[s] || title_again);
        if (h.spent[s]) keys[s] = 0;
    }
}

void remap_keys(const SDL_Keycode (&controls)[RACE_CONTROLS], const Uint8* keyboard, Uint8* keys,
                int state) {
    std::copy(keyboard, keyboard + SDL_NUM_SCANCODES, keys);
    if (!racing(state)) return;
    for (GameKey k : GAME_KEY_OF)
        keys[scancode_of(k)] = 0;
    for (int c = 0; c < PAUSE; c++) {
        SDL_Scancode players = key_place(controls[c]);
        if (players != SDL_SCANCODE_UNKNOWN && keyboard[players])
            keys[scancode_of(GAME_KEY_OF[c])] = 1;
    }
}
