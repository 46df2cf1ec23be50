// The keys the frame loop answers itself, beside the pause and the screens around the game: the
// window's (anywhere), the ghost's and car select's arrows, bound in kept/own_keys.h.
#pragma once

#include <SDL.h>

// what a key pressed asks of the loop
enum LoopKey {
    LOOP_NOTHING,
    LOOP_FULL_SCREEN, // FULL_SCREEN_KEY
    LOOP_WINDOW,      // WINDOW_KEY or WINDOW_ESCAPE_KEY
    LOOP_CAR_BEFORE,  // the kind before the chosen one on car select, as the d-pad's left
    LOOP_CAR_AFTER,   // the kind after it
    LOOP_GHOST,       // the ghost shown or hidden
};

// What `e` asks of the loop with the game in `state`; `screen_own` when the event is an open
// screen's (the settings' or the records'), which keeps G and the arrows for itself.
LoopKey loop_key(const SDL_Event& e, int state, bool screen_own);
