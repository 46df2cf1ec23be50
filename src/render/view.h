// The wide view. The game's picture is laid out on 800 columns, x 0 to 800, and 600 rows. A
// screen of 600 rows that is wider shows those 800 columns in its middle and the scene beside
// them on either side: every drawing still takes the game's x, and lands `screen_origin`
// columns further right. Any other target (a picture, a test's small surface) has x 0 at its
// first column.
#pragma once

#include <SDL.h>

#include "render/cover.h"  // Span
#include "render/pixels.h" // pixel_row

constexpr int VIEW_W = 800; // the picture as designed: 4:3
constexpr int VIEW_H = 600;

// the column of `s` where the game's x 0 lies
inline int screen_origin(const SDL_Surface* s) {
    return s && s->h == VIEW_H && s->w > VIEW_W ? (s->w - VIEW_W) / 2 : 0;
}

// the game's x of the first column of `s` and one past its last: 0 to 800 as designed
inline Span game_columns(const SDL_Surface* s) {
    if (!s) return {0, VIEW_W};
    int o = screen_origin(s);
    return {-o, s->w - o};
}

// row y of `s` indexed by the game's x
inline Uint32* game_row(SDL_Surface* s, int y) { return pixel_row(s, y) + screen_origin(s); }
