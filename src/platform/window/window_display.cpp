// Full screen and the display's bounds, asked of SDL.

#include "platform/window/window_display.h"

void set_full_screen(SDL_Window* window, bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool full_screen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so any common bit
    // counts: either kind of full screen gives true.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

SDL_Rect display_bounds(SDL_Window* window, bool usable) {
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL gives a negative index on failure; the first display stands in.
    if (display < 0) display = 0;
    SDL_Rect r = {0, 0, 0, 0};
    int failed =
        usable ? SDL_GetDisplayUsableBounds(display, &r) : SDL_GetDisplayBounds(display, &r);
    return failed ? SDL_Rect{0, 0, 0, 0} : r;
}
