// The window's size through the run: the size it opens at and what the game gives it as the
// window and the view change; the player's own is kept with the settings (follow_settings).
#pragma once

#include <SDL.h>

// the window's size at start: the player's, within the usable area, or the game's own for the
// desktop and the view
SDL_Point starting_size(bool wide);
// the window opened at `size`
void window_opened_at(SDL_Point size);

// the window took w by h: laid out anew, and out of full screen its size followed
void window_took(int w, int h);

// the view the player chose on the settings screen, from the next frame on: the window keeps its
// height and takes the view's shape (the desktop's, in the wide view)
void change_view(bool wide);
