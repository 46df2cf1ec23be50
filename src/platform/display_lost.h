// The display lost under the game (the X server ended, the connection dropped, the window killed
// or destroyed by another client): one line and status 1, what can be kept kept first, as on a
// close request. Only X11 shows it; a port to another window system replaces this file.
#pragma once

// Once SDL's video has started: the X server's fatal errors (the connection lost) and its errors
// of a request (the game's window destroyed under it) end the game, with one line and status 1,
// in place of Xlib's lines and its exit. Under other video drivers nothing.
void watch_display();

// Called on the loop's thread: what is to be kept when the display is lost there, run before the
// end (null: nothing, as before the loop and once it has kept what it keeps at its own close).
void keep_when_display_lost(void (*keep)());
