// The drawing primitives: scaled pictures, shadows and shadowed text.

#include "scene/draw.h"

#include <algorithm>
#include <cmath>

#include "assets/scaled_faces.h"
#include "render/kept_texts.h"
#include "render/pixels.h"
#include "render/raster.h"
#include "render/scaler.h"
#include "render/view.h"

namespace {

// where draw_obj puts `img` through view `v`: scaled by sc in the game's lengths, its bottom
// centre on (x, y)
Box obj_box(const View& v, SDL_Surface* img, double x, double y, double sc) {
    int w = scaled_size(img->w, v.length(sc)), h = scaled_size(img->h, v.length(sc));
    return {to_pixel(v.x(x) - w / 2.0), to_pixel(v.y(y) - h), w, h};
}

} // namespace

void draw_obj(SDL_Surface* bg, SDL_Surface* img, double x, double y, double sc, int op) {
    Box b = obj_box(view_of(bg), img, x, y, sc);
    draw_scaled(bg, img, b.left, b.top, b.w, b.h, op);
}

void mark_obj(SDL_Surface* img, double x, double y, double sc, int op) {
    Box b = obj_box(cover.view, img, x, y, sc);
    mark_scaled(img, b.left, b.top, b.w, b.h, op);
}

void mark_copy(SDL_Surface* img, double x, double y, int op) {
    Box b = cover.view.box(x, y, img->w, img->h); // as copy_picture lays it
    mark_scaled(img, b.left, b.top, b.w, b.h, op);
}

void draw_shadow(SDL_Surface* bg, double x, double y, double siz) {
    View v = view_of(bg);
    x = v.x(x), y = v.y(y), siz = v.length(siz);
    int left = to_pixel(x - siz / 2), top = to_pixel(y - siz / 4);
    int w = to_pixel(siz), h = to_pixel(siz / 4);
    if (w <= 0 || h <= 0) return;
    double cx = left + w / 2.0, cy = top + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    Span cols = v.columns(bg->w);
    int y0 = std::max(top, 0), y1 = std::min(top + h, bg->h);
    for (int py = y0; py < y1; py++) {
        double dy   = (py + 0.5 - cy) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1 - dy * dy)); // the row's half-width
        int x0      = std::max(int(std::ceil(cx - half - 0.5)), std::max(left, cols.from));
        int x1      = std::min(int(std::floor(cx + half - 0.5)) + 1, std::min(left + w, cols.to));
        Uint32* row = game_row(bg, py);
        for (int px = x0; px < x1; px++) {
            Uint32 c = row[px];
            Uint32 r = ((c >> 16) & 255) * 127 / 255, g = ((c >> 8) & 255) * 127 / 255,
                   b = (c & 255) * 127 / 255;
            row[px]  = (c & 0xff000000u) | r << 16 | g << 8 | b;
        }
    }
}

void fill_box(SDL_Surface* screen, int left, int top, int w, int h, Colour col) {
    if (!screen) return; // a frame run without a picture
    View v       = view_of(screen);
    SDL_Rect box = v.rect(v.box(left, top, w, h));
    SDL_FillRect(screen, &box, pixel_of(screen->format, col));
}

void copy_across(SDL_Surface* screen, SDL_Surface* img, double x, double y) {
    if (!screen) return;
    double from = view_left(screen), to = view_right(screen);
    while (x > from)
        x -= img->w;
    for (; x < to; x += img->w)
        if (x + img->w > from) copy_picture(screen, img, x, y);
}

void (*text_spy)(const char*, double, double) = nullptr;

namespace {

constexpr double SHADOW_OFFSET = 2; // a text's black twin lies this far right and down

// A text in one colour, ready to lay: kept, or rendered anew (fresh, freed once laid).
struct TextPicture {
    KeptText kept;
    SDL_Surface* fresh;
    int w() const { return fresh ? fresh->w : kept.w; }
    int h() const { return fresh ? fresh->h : kept.h; }
};

// `txt` of face `fnt` in `col`: its kept pixels, or else rendered and (when `keep`) kept;
// nothing at all for a text that renders to nothing (an empty one)
bool text_picture(TTF_Font* fnt, const char* txt, Colour col, bool keep, TextPicture& t) {
    t = {{0, 0, 0}, nullptr};
    if (keep && (t.kept = find_text(fnt, txt, col)).entry) return true;
    t.fresh = TTF_RenderUTF8_Blended(fnt, txt, {col.r, col.g, col.b, 255});
    if (!t.fresh) return false;
    if (keep && (t.kept = keep_text(fnt, txt, col, t.fresh)).entry) {
        SDL_FreeSurface(t.fresh);
        t.fresh = nullptr;
    }
    return true;
}

// lays the text with its top-left at the screen's (x, y), to the nearest whole pixel
void lay_text(SDL_Surface* scrn, TextPicture& t, double x, double y) {
    if (t.fresh) {
        lay_picture(scrn, t.fresh, to_pixel(x), to_pixel(y));
        SDL_FreeSurface(t.fresh);
        t.fresh = nullptr;
    } else {
        lay_kept(scrn, kept_texts_store(), t.kept.entry, to_pixel(x), to_pixel(y), 0, STRAIGHT);
    }
}

} // namespace

void draw_text(SDL_Surface* scrn, const char* txt, double x, double y, Colour col, TTF_Font* fnt) {
    if (!scrn) return; // a frame run without a picture
    if (text_spy) text_spy(txt, x, y);
    // on a screen drawn at a scale, the face at that scale and everything placed in its pixels
    View v    = view_of(scrn);
    fnt       = face_at(fnt, v.length(1));
    bool keep = argb_layout(scrn->format->format); // else drawn as SDL blits it
    TextPicture t;
    if (!text_picture(fnt, txt, BLACK, keep, t)) return; // nothing to draw: an empty text
    x = v.x(x) - t.w() / 2.0;
    y = v.y(y) - t.h() / 2.0;
    lay_text(scrn, t, x + v.length(SHADOW_OFFSET), y + v.length(SHADOW_OFFSET));
    if (!text_picture(fnt, txt, col, keep, t)) return;
    lay_text(scrn, t, x, y);
}
