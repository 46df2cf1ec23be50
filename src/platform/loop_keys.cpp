// Which key asks what of the loop.

#include "platform/loop_keys.h"

#include "state/globals.h"
#include "state/keys.h"

// The window's keys are answered before screen_own is looked at, so they work over an open screen
// too. A held G counts once, while held arrows go on moving the choice.
LoopKey loop_key(const SDL_Event& e, int state, bool screen_own) {
    if (e.type != SDL_KEYDOWN) return LOOP_NOTHING;
    SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F1) return LOOP_FULL_SCREEN;
    if (key == SDLK_F2 || key == SDLK_ESCAPE) return LOOP_WINDOW;
    if ((key == SDLK_LEFT || key == SDLK_RIGHT) && state == CAR_SELECT && !screen_own)
        return key == SDLK_LEFT ? LOOP_CAR_BEFORE : LOOP_CAR_AFTER;
    if (presses(e.key.keysym, SDLK_g) && !e.key.repeat && !screen_own) return LOOP_GHOST;
    return LOOP_NOTHING;
}
