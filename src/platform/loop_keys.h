// The keys the frame loop answers itself, beside the pause and the screens around the game: the
// window's (F1, F2 and Escape, anywhere), the ghost's G and car select's Left and Right.
#pragma once

#include <SDL.h>

// what a key pressed asks of the loop
enum LoopKey {
    LOOP_NOTHING,
    LOOP_FULL_SCREEN, // F1
    LOOP_WINDOW,      // F2 or Escape
    LOOP_CAR_BEFORE,  // Left on car select: the kind before the chosen one, as the d-pad's left
    LOOP_CAR_AFTER,   // Right on car select
    LOOP_GHOST,       // G: the ghost shown or hidden
};

// What `e` asks of the loop with the game in `state`; `screen_own` when the event is an open
// screen's (the settings' or the records'), which keeps G and the arrows for itself.
LoopKey loop_key(const SDL_Event& e, int state, bool screen_own);
