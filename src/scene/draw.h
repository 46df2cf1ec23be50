// The drawing primitives of the scene and the screens: a picture scaled to its distance and
// standing on a point, a half-transparent elliptical shadow, and text with a drop shadow.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "render/pixels.h" // Colour

constexpr Colour WHITE  = {255, 255, 255};
constexpr Colour BLACK  = {0, 0, 0};
constexpr Colour RED    = {255, 0, 0};
constexpr Colour YELLOW = {255, 224, 0};
constexpr Colour GREEN  = {0, 255, 0};

// `img` scaled by `sc` (see scaled_size and draw_scaled) with its bottom centre on (x, y): its
// top-left goes to the nearest whole pixel of (x - w/2, y - h), w and h the scaled size. Within
// the road scene, drawing `op` skips the pixels a later drawing covers (see cover.h).
void draw_obj(SDL_Surface* bg, SDL_Surface* img, double x, double y, double sc, int op = 0);

// Mark on the cover map what draw_obj, and copy_picture, make fully opaque with the same
// arguments (see cover.h).
void mark_obj(SDL_Surface* img, double x, double y, double sc, int op);
void mark_copy(SDL_Surface* img, double x, double y, int op);

// darkens the ellipse inscribed in the box siz wide and siz/4 high whose bottom centre is on
// (x, y): each pixel whose centre lies inside keeps 127/255 of its colour; the box's corners and
// everything else stay as they are. The box's corner and sides are whole pixels, rounded.
void draw_shadow(SDL_Surface* bg, double x, double y, double siz);

// fills the w by h box whose top-left is (left, top) with `col`, clipped to the screen
void fill_box(SDL_Surface* screen, int left, int top, int w, int h, Colour col);

// copies `img` with its top-left at (x, y) and again side by side with itself, as often as it
// takes to reach both edges of the screen: once on the picture as designed, when it is as wide
void copy_across(SDL_Surface* screen, SDL_Surface* img, double x, double y);

// `txt` in `col`, antialiased, centred on (x, y), over its black twin 2 pixels right and down;
// nothing without a screen (a frame run unseen)
void draw_text(SDL_Surface* scrn, const char* txt, double x, double y, Colour col, TTF_Font* fnt);

// every text drawn, at its centre, told first (tests and benchmarks only)
extern void (*text_spy)(const char* txt, double x, double y);
