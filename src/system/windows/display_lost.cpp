// Windows' display is not lost under a running program as an X server's can be: nothing is
// watched, and what is to be kept is kept at the loop's own close.

#include "system/display_lost.h"

void watch_display() {}

void watch_display_window(SDL_Window*) {}

bool refusal_ends_game(unsigned long resource, unsigned long window) {
    return window != 0 && resource == window;
}

void keep_when_display_lost(void (*)()) {}
