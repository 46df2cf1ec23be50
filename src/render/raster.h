// Pixel-exact drawing into 32-bit surfaces: filled trapezoids with horizontal far and near sides,
// and picture copies at fractional positions, both clipped to the target.
#pragma once

#include <SDL.h>
#include <cstdint>

#include "render/view.h" // Box, to_pixel

// Which pixels a shape covers: a pixel belongs to it when its centre (x + 0.5, y + 0.5) lies
// inside, with the top and left edges counted in and the bottom and right edges out. Shapes that
// share an edge therefore meet with no gap and no pixel drawn twice, whatever their size.

// Fills the quadrilateral far-left (fx0, fy), far-right (fx1, fy), near-right (nx1, ny),
// near-left (nx0, ny), in the game's coordinates: on a screen drawn at a scale (see view.h) the
// corners are scaled first and the pixels filled at the screen's own. The near side may lie
// above the far side; corners may lie anywhere.
void fill_trapezoid(SDL_Surface* dst, double fx0, double fx1, double fy, double nx0, double nx1,
                    double ny, Uint32 colour);

// Marks on the cover map the pixels fill_trapezoid, given the same corners, fills (see cover.h).
void mark_trapezoid(double fx0, double fx1, double fy, double nx0, double nx1, double ny, int op);

// Copies `src` with its top-left at the game's fractional (x, y), clipped to `dst`: an opaque
// picture (no blending) as it is, one with per-pixel opacity laid over by each pixel's opacity;
// on a screen drawn at a scale, smoothly scaled to its View::box (see draw_scaled). The target may
// be the game's ARGB screen or a window's XRGB surface: the colours come out the same. Within the
// road scene, drawing `op` skips the pixels a later drawing covers (see cover.h). Without a
// target (a frame run unseen) nothing is drawn.
void copy_picture(SDL_Surface* dst, SDL_Surface* src, double x, double y, int op = 0);

// Copies `src` at its own size with its top-left at the screen pixel (left, top), counted from
// the game's x 0 (see view.h), as copy_picture copies at scale 1: a picture already made at the
// screen's pixels, such as a text rendered at its scaled size.
void lay_picture(SDL_Surface* dst, SDL_Surface* src, int left, int top);

// How kept pixels hold their colour: multiplied by their opacity already (scaled pictures), or
// as they are (texts).
enum KeptColour { PREMULTIPLIED, STRAIGHT };

// Lays the picture kept in entry `entry` of store `s` (see render/kept_rows.h) with its top-left
// at the screen pixel (left, top), clipped to `dst` (32-bit ARGB or XRGB): each pixel laid over
// by its opacity, the opaque runs copied; within the road scene only what drawing `op` leaves
// showing.
struct Store;
void lay_kept(SDL_Surface* dst, const Store& s, uint16_t entry, int left, int top, int op,
              KeptColour colour);
