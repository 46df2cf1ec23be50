// Smooth scaling of pictures straight onto the screen: a picture made smaller averages the
// source pixels each screen pixel covers, one made larger is filtered between source pixels.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

#include "render/cover.h"

// The scaled size of a w by h picture at factor sc: each side rounded to the nearest whole
// pixel, halves up, and never below one pixel (a far guard rail is still a dot, not nothing).
int scaled_size(int side, double sc);

// Draws `img` scaled to w2 by h2 with its top-left at the screen pixel (left, top), clipped to
// `dst` (32-bit ARGB). A picture made smaller first halves its size, averaging squares of four
// pixels, as often as it stays at least w2 by h2; so a far guard rail is the average of the
// pixels it covers and does not sparkle. Scaled pixel (i, j) is then filtered between the four
// pixels of that halving nearest to ((i + 0.5) W / w2 - 0.5, (j + 0.5) H / h2 - 0.5), W by H its
// size: down first, then across, each step weighing by 256ths and rounding, colours weighted by
// opacity throughout. The scaled pixel is laid over the screen by its opacity. Within the road
// scene, drawing `op` skips the pixels a later drawing covers (see cover.h). The scaled pixels
// of a picture at a size are kept (render/kept_pictures.h) and laid from there the next time,
// the same to the last bit; a picture too big to keep, or one past the frame's count of pixels
// kept anew, is computed again, only where it can show.
void draw_scaled(SDL_Surface* dst, SDL_Surface* img, int left, int top, int w2, int h2, int op = 0);

// Marks on the cover map the pixels that draw_scaled, given the same arguments, makes fully
// opaque (or some of them: never one it does not).
void mark_scaled(SDL_Surface* img, int left, int top, int w2, int h2, int op);

// Makes the halvings of a picture now rather than at its first drawing (at start-up, so no
// frame pays for them).
void prepare_picture(SDL_Surface* img);

// Gives a picture detail beyond its own pixels: `fine`, the same drawing 2 or 4 times as wide and
// high (it may be freed afterwards). On a screen drawn at a scale (see view.h) a picture drawn
// larger than its own size is then filtered from the smallest of `fine` and its halvings that is
// at least as large; at scale 1 nothing changes. False, and nothing attached, when `fine` is not
// a whole multiple of the picture's size.
// A picture drawn only at the screen's scale (`only_at`, its own size times it, as copy_picture
// lays it) has made only the halvings of `fine` that scale draws from; any other is made when a
// frame first draws from it (after the scale changed), or by ready_detail.
bool attach_detail(SDL_Surface* img, SDL_Surface* fine, double only_at = 0);
// attach_detail in two steps: the detail made apart from any picture, on any thread (null when
// `fine` is not a whole multiple of w0 by h0), then given to a w0 by h0 picture on the thread that
// draws it, at the cost of a swap (the detail it had before is freed with `made`); or freed unused.
struct MadeDetail;
MadeDetail* make_detail(int w0, int h0, SDL_Surface* fine, double only_at = 0);
void give_made_detail(SDL_Surface* img, MadeDetail* made);
void free_made_detail(MadeDetail* made);
// Makes the halvings of `img`'s detail that a screen drawn at `scale` draws it from, when the
// picture is drawn only at the screen's scale (see attach_detail).
void ready_detail(SDL_Surface* img, double scale);
// A picture's pixels as a loader gives them: w by h, row after row, each one ARGB with its colour
// not weighted by its opacity (as an SDL_PIXELFORMAT_ARGB8888 picture holds them).
struct LoadedPixels {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
};
// attach_detail with the finer picture made later, on a thread of its own: by `load` (given
// `from`, kept by the caller until the detail is taken; false when it cannot), once
// ready_later_detail asks for it, or at the latest when a frame first draws from the detail (then
// there). Until then the picture holds no detail, only the waiting thread. The pixels loaded
// become the detail's in place: the finer picture is never held twice.
void attach_detail_later(SDL_Surface* img, bool (*load)(const void*, LoadedPixels&),
                         const void* from, double only_at = 0);
// Draws `img`, the same drawing as `from` at half its opacity (the ghost's car), on a screen drawn
// at a scale from the detail `from` has then, each scaled pixel at half its opacity: no copy of
// that detail is made, and pictures of both sizes kept are shared by every such picture. `from`
// must outlive `img`. Nothing happens when the two are not the same size.
void share_faded(SDL_Surface* img, SDL_Surface* from);
// Starts making the detail given to `img` by attach_detail_later, if any, on its thread.
void ready_later_detail(SDL_Surface* img);
// Whether `img` has detail still to come (attach_detail_later), and so a thread of its own.
bool detail_to_come(SDL_Surface* img);
// Takes away the detail attached to a picture.
void drop_detail(SDL_Surface* img);
// A new 32-bit ARGB picture of the finest detail attached to `img` (the caller frees it), each
// pixel's colour as near as its opacity keeps it; null when it has none.
SDL_Surface* detail_copy(SDL_Surface* img);

// Frees a picture together with the halved copies the scaler made of it.
void free_picture(SDL_Surface* img);

// The rows of a prepared picture at its own size: for row y, seen[y] runs from its first to its
// last pixel that is not fully transparent, solid[y] is its longest run of fully opaque pixels.
// Both null for a picture never prepared.
struct PictureRows {
    const Span* seen;
    const Span* solid;
};
PictureRows picture_rows(SDL_Surface* img);
