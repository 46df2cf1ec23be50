// The X input method's table of compose sequences, which the game has no use for: it takes no
// typed text, only keys.
#pragma once

// Before the video starts: the input method is given an empty table rather than the locale's
// (5,700 lines read at every start, 5 ms of SDL_Init), unless the player has named one of their
// own in XCOMPOSEFILE.
void skip_compose_table();
