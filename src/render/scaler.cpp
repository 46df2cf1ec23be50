// Drawing a picture scaled: laid from its scaled pixels kept from frame to frame
// (render/kept_pictures.h), whole or tile by tile, keeping them first when the frame may, or
// else filtered anew (render/scale_filter.h).

#include "render/scaler.h"

#include <algorithm>

#include "render/cover.h"
#include "render/halvings.h"
#include "render/kept_pictures.h"
#include "render/raster.h"
#include "render/scale_filter.h"
#include "render/view.h"
#include "render/wide.h"

namespace {

// the key of a placed picture's kept sizes
uint32_t kept_serial(SDL_Surface* img, const Placement& p) {
    if (p.faded) return pyramid_of(pyramid_of(img).faded_from).serial | FINER_KEY | FADED_KEY;
    return pyramid_of(img).serial | (p.finer ? FINER_KEY : 0);
}

// Lays picture `img` scaled to w2 by h2, placed at p, from its kept pixels, keeping them first
// when this frame may; false when it is to be drawn anew.
bool lay_from_kept(SDL_Surface* dst, SDL_Surface* img, const Placement& p, int left, int top,
                   int w2, int h2, int op) {
    if (kept_pictures_off) return false;
    uint32_t serial = kept_serial(img, p);
    uint16_t e      = find_kept(serial, w2, h2);
    if (e != 0)
        kept_stats.hits++;
    else if (kept_admissible(w2, h2) && kept_fill_allowed(w2 * h2))
        e = keep_scaled(serial, p, w2, h2, 0, Box{0, 0, w2, h2});
    if (e == 0) {
        kept_stats.passed++;
        return false;
    }
    lay_kept(dst, kept_store(), e, left, top, op, PREMULTIPLIED);
    return true;
}

// whether drawing `op` shows any pixel of columns x0 to x1 - 1 on rows y0 to y1 - 1
bool shows_any(int x0, int x1, int y0, int y1, int op) {
    for (int y = y0; y < y1; y++) {
        Span shown[MAX_SPANS];
        if (shown_spans(y, x0, x1, op, shown) > 0) return true;
    }
    return false;
}

// A placed picture too big to keep whole, on a screen drawn at a scale: each tile it shows on
// the screen laid from its kept pixels, kept first when this frame may, or else drawn anew; a
// tile that later drawings hide is left alone.
void draw_tiles(SDL_Surface* dst, SDL_Surface* img, const Placement& p, int left, int top, int w2,
                int h2, int op) {
    uint32_t serial = kept_serial(img, p);
    int across      = (w2 + KEPT_TILE_W - 1) / KEPT_TILE_W;
    for (int ty = (p.y0 - top) / KEPT_TILE_H; ty <= (p.y1 - 1 - top) / KEPT_TILE_H; ty++)
        for (int tx = (p.x0 - left) / KEPT_TILE_W; tx <= (p.x1 - 1 - left) / KEPT_TILE_W; tx++) {
            Box part    = {tx * KEPT_TILE_W, ty * KEPT_TILE_H,
                           std::min(KEPT_TILE_W, w2 - tx * KEPT_TILE_W),
                           std::min(KEPT_TILE_H, h2 - ty * KEPT_TILE_H)};
            Placement q = p; // the tile's part of the placement
            q.x0        = std::max(p.x0, left + part.left),
            q.x1        = std::min(p.x1, left + part.left + part.w);
            q.y0 = std::max(p.y0, top + part.top), q.y1 = std::min(p.y1, top + part.top + part.h);
            if (q.x0 >= q.x1 || q.y0 >= q.y1 || !shows_any(q.x0, q.x1, q.y0, q.y1, op)) continue;
            int tile   = 1 + ty * across + tx;
            uint16_t e = find_kept(serial, w2, h2, tile);
            if (e != 0)
                kept_stats.hits++;
            else if (kept_fill_allowed(part.w * part.h))
                e = keep_scaled(serial, p, w2, h2, tile, part);
            if (e == 0) {
                kept_stats.passed++;
                draw_fresh(dst, q, left, top, w2, h2, op);
            } else {
                lay_kept(dst, kept_store(), e, left, top, op, PREMULTIPLIED);
            }
        }
}

} // namespace

int scaled_size(int side, double sc) { return std::max(1, int(side * sc + 0.5)); }

void draw_scaled(SDL_Surface* dst, SDL_Surface* img, int left, int top, int w2, int h2, int op) {
    Placement p;
    bool fine = !view_of(dst).own_size();
    if (!place(game_columns(dst), dst->h, img, left, top, w2, h2, fine, p)) return;
    if (fine && !kept_pictures_off && !kept_admissible(w2, h2))
        return draw_tiles(dst, img, p, left, top, w2, h2, op);
    if (!lay_from_kept(dst, img, p, left, top, w2, h2, op))
        draw_fresh(dst, p, left, top, w2, h2, op);
}
