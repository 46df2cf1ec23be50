// The window on its display: full screen or not, and the display's bounds.
#pragma once

#include <SDL.h>

// Full screen keeps the game's picture, scaled up with its shape kept. Leaving it, the window
// manager gives the window back its place and its size. The game asks for no size of its own
// then: a resize that reaches the window manager while the window is still full screen left it in
// the screen's corner after a quick burst of mode keys. A size the window is to take (the view
// changed in full screen) waits until the window manager has given the window back
// (window_changed).
void set_full_screen(SDL_Window* window, bool on);
bool full_screen(SDL_Window* window);

// The display `window` is on (or the first, without a window) as a whole, or its usable area
// (less its panels), in the screen's units; 0 by 0 where unknown.
SDL_Rect display_bounds(SDL_Window* window, bool usable);
