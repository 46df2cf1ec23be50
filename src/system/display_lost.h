// The display lost under the game (the X server ended, the connection dropped, the window killed
// or destroyed by another client): one line and status 1, what can be kept kept first, as on a
// close request. Only X11 shows it; a port to another window system replaces this file.
#pragma once

#include <SDL.h>

// Once SDL's video has started: the X server's fatal errors (the connection lost) and its errors
// of a request about the game's window (destroyed under it) end the game, with one line and
// status 1, in place of Xlib's lines and its exit; an error about another client's window (a
// drag over the game's from a window gone meanwhile) is passed over, said with TOLVO_VERBOSE.
// Under other video drivers nothing.
void watch_display();

// The game's window, once made: the window whose errors end the game.
void watch_display_window(SDL_Window* window);

// Whether the display's refusal of a request about `resource` (an X resource id) ends the game,
// whose window is `window` (0 before it is made): only one about that window.
bool refusal_ends_game(unsigned long resource, unsigned long window);

// Called on the loop's thread: what is to be kept when the display is lost there, run before the
// end (null: nothing, as before the loop and once it has kept what it keeps at its own close).
void keep_when_display_lost(void (*keep)());
