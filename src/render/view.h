// The one view transform from the game's coordinates to a target's pixels. The game's picture is
// laid out on 800 columns, x 0 to 800, and 600 rows. A screen shows those rows at its own height:
// every game x, y and size is multiplied by its scale, height / 600 (1 on the game's own 800 by
// 600 frame, 1.8 on the sharp picture 1080 rows high), and x lands `origin` columns further right.
// A screen wider than the picture's shape shows the 4:3 picture in its middle and the scene
// beside it on either side (the wide view). Any other target (a picture, a test's small surface)
// has scale 1 and x 0 at its first column.
#pragma once

#include <SDL.h>
#include <cstdint>

#include "render/cover.h"  // Span
#include "render/pixels.h" // pixel_row

constexpr int VIEW_W = 800; // the picture as designed: 4:3
constexpr int VIEW_H = 600;

constexpr int CENTRE_X = VIEW_W / 2; // the picture's middle column, where a centred line stands

// the wide view's frame at its widest, h high: 2.4 times as wide, rounded down
constexpr int64_t widest_width(int64_t h) { return h * 12 / 5; }

struct View {
    double scale; // target pixels per game pixel, 1 or more
    int origin;   // the column of the target where the game's x 0 lies
};

// the width in pixels of the 4:3 picture at `scale`, rounded
inline int picture_width(double scale) { return int(VIEW_W * scale + 0.5); }

// Whether a target taller than 600 rows is a screen drawn at its own pixels (the sharp picture).
// Off, only a target of 600 rows is a screen. The game sets it at start-up; tests of the sharp
// picture set it around their frames.
extern bool sharp_view;

// how the game's coordinates land on `s`: a screen 600 rows high, or taller in the sharp view
inline View view_of(const SDL_Surface* s) {
    if (!s || s->h < VIEW_H || (s->h > VIEW_H && !sharp_view)) return {1.0, 0};
    double scale = s->h == VIEW_H ? 1.0 : s->h / double(VIEW_H);
    int w        = picture_width(scale);
    return {scale, s->w > w ? (s->w - w) / 2 : 0};
}

// the column of `s` where the game's x 0 lies
inline int screen_origin(const SDL_Surface* s) { return view_of(s).origin; }

// The first column of `s` and one past its last, counted from the game's x 0 in the target's
// pixels: 0 to 800 as designed, 0 to 1440 on the 4:3 picture 1080 rows high.
inline Span game_columns(const SDL_Surface* s) {
    if (!s) return {0, VIEW_W};
    int o = screen_origin(s);
    return {-o, s->w - o};
}

// The game's x of the left edge of `s` and of its right edge: 0 and 800 as designed, less and
// more on a wide target.
inline double view_left(const SDL_Surface* s) {
    View v = view_of(s);
    return s ? -v.origin / v.scale : 0;
}
inline double view_right(const SDL_Surface* s) {
    View v = view_of(s);
    return s ? (s->w - v.origin) / v.scale : VIEW_W;
}

// the game's height of `s`: 600 on every screen, the height itself on a small target
inline double view_bottom(const SDL_Surface* s) { return s ? s->h / view_of(s).scale : VIEW_H; }

// row y of `s` indexed by the target's columns counted from the game's x 0
inline Uint32* game_row(SDL_Surface* s, int y) { return pixel_row(s, y) + screen_origin(s); }
