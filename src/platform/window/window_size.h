// The game's window size: the size it opens at on a desktop, the size a view gives it at a
// height, and which of its size changes are the player's, to be kept with the settings. Sizes
// are in the screen's units (SDL's window coordinates), which are pixels but on a high-density
// display.
#pragma once

#include <SDL.h>

// the window's opening sizes, in times the picture as designed (800 by 600), largest first
constexpr double WINDOW_FACTORS[] = {3, 2, 1.5, 1};
// the share of the desktop's usable area (less its panels) the opening window may take, in
// hundredths of each side
constexpr int WINDOW_SHARE = 85;
// a player's size is kept once the window has stood at it this long (ms): a drag gives many
constexpr Uint32 WINDOW_SETTLE_MS = 500;

// The width of the window of a view at height h: the 4:3 picture's, rounded; in the wide view
// the desktop's shape (desk_w by desk_h) at that height, from 4:3 to 2.4 times the height.
int view_window_width(int h, bool wide, int desk_w, int desk_h);

// The size the window opens at on a desktop of desk_w by desk_h whose usable area is usable_w by
// usable_h: the largest of WINDOW_FACTORS times the view's window 600 high that fits within
// WINDOW_SHARE of the usable area on each side; where none does, the view's window 600 high
// shrunk to fit the usable area, its shape kept. A desktop of unknown size (0) gives the view's
// window 600 high.
SDL_Point opening_size(int usable_w, int usable_h, int desk_w, int desk_h, bool wide);

// the size the player kept, each side clamped to the usable area
SDL_Point kept_size(int w, int h, int usable_w, int usable_h);

// What the game knows of its window's size out of full screen.
struct WindowWatch {
    SDL_Point asked   = {0, 0}; // the size the game last gave the window or the player chose
    SDL_Point pending = {0, 0}; // the view's size, asked for once back from full screen; 0: none
    SDL_Point chosen  = {0, 0}; // the player's size, not kept yet; 0: none
    Uint32 chosen_at  = 0;      // when the window took it (ms)
    bool player_sized = false;  // the player chose the window's size, in this run or before
};

// The window opened at `size`, the player's kept size where `kept`.
void window_opened(WindowWatch& w, SDL_Point size, bool kept);

// The window, not full screen, took `size` at `now`: the size to give it now ({0, 0}: none).
// `desktop` is the size of the whole screen, which a window passes through on its way out of
// full screen: passed over. The first other size after the view changed in full screen is the
// window back from it: it is given the view's size then, the window manager done with full
// screen. A size the game did not give is the player's.
SDL_Point window_changed(WindowWatch& w, SDL_Point size, SDL_Point desktop, Uint32 now);

// The view changed to `wide` or not: the window keeps its height and takes the view's shape,
// now, or once back when `full` screen. The size to give it now ({0, 0}: none). A player's size
// follows the view as one.
SDL_Point view_changed(WindowWatch& w, bool wide, int desk_w, int desk_h, bool full, Uint32 now);

// The player's size once the window has stood at it WINDOW_SETTLE_MS, or at once when
// `closing`: taken from `w` (shown once); {0, 0} while there is none.
SDL_Point settled_choice(WindowWatch& w, Uint32 now, bool closing);
