// The one view transform from the game's coordinates to a target's pixels. The game's picture is
// laid out on 800 columns, x 0 to 800, and 600 rows. A screen shows those rows at its own height:
// every game x, y and size is multiplied by its scale, height / 600 (1 on the game's own 800 by
// 600 frame, 1.8 on the sharp picture 1080 rows high), and x lands `origin` columns further right.
// A screen wider than the picture's shape shows the 4:3 picture in its middle and the scene
// beside it on either side (the wide view). Any other target (a picture, a test's small surface)
// has scale 1 and x 0 at its first column; a target taller than 600 rows is a screen only where
// its maker says so (as_screen), never by a setting of the game's.
#pragma once

#include <SDL.h>
#include <cstdint>

#include "render/pixels.h" // pixel_row, Span

constexpr int VIEW_W = 800; // the picture as designed: 4:3
constexpr int VIEW_H = 600;

constexpr int CENTRE_X = VIEW_W / 2; // the picture's middle column, where a centred line stands

// the wide view's frame at its widest, h high: 2.4 times as wide, rounded down
constexpr int64_t widest_width(int64_t h) { return h * 12 / 5; }

// Where a picture w by h with its top-left at the game's fractional (x, y) lands on a target:
// its top-left pixel (counted from the game's x 0) and its size there.
struct Box {
    int left, top, w, h;
};

// Where a fractional position lands: the nearest whole pixel, halves rounding up.
int to_pixel(double v);

// How the game's coordinates land on one target: every position, box and length a drawing
// places goes through these, and no drawing multiplies by the scale or adds the origin itself.
struct View {
    double scale; // target pixels per game pixel, 1 or more
    int origin;   // the column of the target where the game's x 0 lies

    // a game x or y in the target's pixels, x counted from the game's x 0 (see game_row)
    double x(double gx) const { return gx * scale; }
    double y(double gy) const { return gy * scale; }
    // a game length in the target's pixels
    double length(double g) const { return g * scale; }
    // whether the target shows the game at its own pixels, one for one
    bool own_size() const { return scale == 1; }
    // a w by h picture with its top-left at (x, y): at scale 1 the nearest pixel and its own
    // size; at any other, each edge at its nearest pixel, so copies side by side meet with no
    // gap and no overlap
    Box box(double bx, double by, int w, int h) const {
        if (scale == 1) return {to_pixel(bx), to_pixel(by), w, h};
        int left = to_pixel(bx * scale), top = to_pixel(by * scale);
        return {left, top, to_pixel((bx + w) * scale) - left, to_pixel((by + h) * scale) - top};
    }
    // a box in the target's own columns, as SDL takes it
    SDL_Rect rect(Box b) const { return {b.left + origin, b.top, b.w, b.h}; }
    // the first column and one past the last of a target w wide, counted from the game's x 0
    Span columns(int w) const { return {-origin, w - origin}; }
};

// the scale at which a screen h rows high shows the game's 600
inline double height_scale(int h) { return h / double(VIEW_H); }

// the width in pixels of the 4:3 picture at `scale`, rounded
inline int picture_width(double scale) { return int(VIEW_W * scale + 0.5); }

// What decides a target's view besides its size: whether it is a screen, showing the game's 600
// rows at its own height (the window's frame; a test's, a tool's or a benchmark's screen), or a
// picture, at scale 1 unless it is 600 rows high. A target is a picture until its maker marks it
// a screen, which it stays: as_screen marks `s` and returns it. The mark is kept in the surface's
// userdata, so a screen is never drawn from as a picture (the scaler keeps a picture's halvings
// there).
SDL_Surface* as_screen(SDL_Surface* s);
bool is_screen(const SDL_Surface* s);

// The one place the scale and origin are derived: how the game's coordinates land on a target
// w by h, a screen 600 rows high, or taller when `screen` (the sharp view); any other target at
// scale 1 with x 0 at its first column.
inline View view_for(int w, int h, bool screen) {
    if (h < VIEW_H || (h > VIEW_H && !screen)) return {1.0, 0};
    double scale = h == VIEW_H ? 1.0 : height_scale(h);
    int pw       = picture_width(scale);
    return {scale, w > pw ? (w - pw) / 2 : 0};
}

// how the game's coordinates land on `s` (scale 1 without a target)
inline View view_of(const SDL_Surface* s) {
    return s ? view_for(s->w, s->h, is_screen(s)) : View{1.0, 0};
}

// the column of `s` where the game's x 0 lies
inline int screen_origin(const SDL_Surface* s) { return view_of(s).origin; }

// The first column of `s` and one past its last, counted from the game's x 0 in the target's
// pixels: 0 to 800 as designed, 0 to 1440 on the 4:3 picture 1080 rows high.
inline Span game_columns(const SDL_Surface* s) {
    return s ? view_of(s).columns(s->w) : Span{0, VIEW_W};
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
