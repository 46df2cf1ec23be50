// Which key asks what of the loop, by the game's own bindings (kept/own_keys.h).

#include "platform/input/loop_keys.h"

#include "kept/own_keys.h"
#include "state/globals.h"
#include "state/keys.h"

LoopKey loop_key(const SDL_Event& e, int state, bool screen_own) {
    if (pressed(e, FULL_SCREEN_KEY)) return LOOP_FULL_SCREEN;
    if (pressed(e, WINDOW_KEY) || pressed(e, WINDOW_ESCAPE_KEY)) return LOOP_WINDOW;
    if (screen_own) return LOOP_NOTHING;
    if (state == CAR_SELECT && pressed(e, CAR_BEFORE_KEY)) return LOOP_CAR_BEFORE;
    if (state == CAR_SELECT && pressed(e, CAR_AFTER_KEY)) return LOOP_CAR_AFTER;
    if (pressed(e, GHOST_KEY)) return LOOP_GHOST;
    return LOOP_NOTHING;
}
