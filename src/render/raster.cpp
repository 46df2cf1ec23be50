// The trapezoid filler and the clipped, alpha-blended picture copy.

#include "render/raster.h"

#include "render/cover.h"
#include "render/kept_rows.h"
#include "render/pixels.h"
#include "render/scaler.h"
#include "render/view.h"
#include "render/wide.h"

#include <algorithm>
#include <cmath>

namespace {

// the first pixel whose centre lies at or after v
int first_centre_at(double v) { return int(std::ceil(v - 0.5)); }

// a pixel with its own opacity laid over the target's pixel: each colour channel
// s * a + d * (255 - a), the opacity a * 255 + d * (255 - a), all divided by 255 and rounded
Uint32 over_straight(Uint32 s, Uint32 d) {
    Uint32 a = s >> 24, keep = 255 - a, out = 0;
    if (a == 255) return s;
    if (a == 0) return d;
    for (int shift = 0; shift < 24; shift += 8)
        out |= div255(((s >> shift) & 255) * a + ((d >> shift) & 255) * keep) << shift;
    return out | (a + div255((d >> 24) * keep)) << 24;
}

#ifdef __SSE2__
// over_straight for two pixels spread into 16-bit lanes
__m128i over_straight_lanes(__m128i s, __m128i d) {
    const __m128i full       = _mm_set1_epi16(255),
                  alpha_lane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i a                = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    return div255_lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, alpha_lane), a),
                                      _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
}
#endif

// lays a row of pixels with their own opacity over the target's row
void over_row(const Uint32* from, Uint32* to, int n) {
    int px = wide_loops() ? over_row_wide(from, to, n) : 0;
#ifdef __SSE2__
    // four pixels at a time; all opaque are copied and all clear skipped, as most are
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u)), zero = _mm_setzero_si128();
    for (; px + 4 <= n; px += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + px));
        __m128i a = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + px), s);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) != 0xffff) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + px));
            __m128i lo =
                over_straight_lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi =
                over_straight_lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + px), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; px < n; px++)
        to[px] = over_straight(from[px], to[px]);
}

// lays a row of premultiplied pixels over the target's row: eight at a time where the wide loops
// run, then four, then two (all opaque copied, all clear skipped), then one
void over_premultiplied_row(const Uint32* from, Uint32* to, int n) {
    int px = n >= 8 && wide_loops() ? over_premultiplied_row_wide(from, to, n) : 0;
#ifdef __SSE2__
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u)), zero = _mm_setzero_si128();
    for (; px + 4 <= n; px += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + px));
        __m128i a = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + px), s);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) != 0xffff) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + px));
            __m128i lo =
                over_premultiplied_lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi =
                over_premultiplied_lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + px), _mm_packus_epi16(lo, hi));
        }
    }
    if (px + 2 <= n) {
        __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + px));
        __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(to + px));
        __m128i p =
            over_premultiplied_lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + px), _mm_packus_epi16(p, zero));
        px += 2;
    }
#endif
    for (; px < n; px++)
        to[px] = over_premultiplied(from[px], to[px]);
}

} // namespace

namespace {

// calls f(y, x0, x1) for each row of a screen of columns `cols` (in the game's x) and h rows that
// the trapezoid covers, with the pixels x0 to x1 - 1 it covers there
template <typename F>
void trapezoid_rows(Span cols, int h, double fx0, double fx1, double fy, double nx0, double nx1,
                    double ny, F f) {
    if (fy == ny) return;
    double top = std::min(fy, ny), bottom = std::max(fy, ny);
    int y0 = first_centre_at(std::clamp(top, -1.0, h + 1.0));
    int y1 = first_centre_at(std::clamp(bottom, -1.0, h + 1.0)); // rows y0 .. y1 - 1
    y0 = std::max(y0, 0), y1 = std::min(y1, h);
    double span = ny - fy;
    for (int y = y0; y < y1; y++) {
        double t  = (y + 0.5 - fy) / span;
        double xl = fx0 + (nx0 - fx0) * t;
        double xr = fx1 + (nx1 - fx1) * t;
        if (xl > xr) std::swap(xl, xr);
        xl     = std::clamp(xl, cols.from - 1.0, cols.to + 1.0); // corners may lie far outside
        xr     = std::clamp(xr, cols.from - 1.0, cols.to + 1.0);
        int x0 = std::max(first_centre_at(xl), cols.from);
        int x1 = std::min(first_centre_at(xr), cols.to);
        if (x0 < x1) f(y, x0, x1);
    }
}

} // namespace

void fill_trapezoid(SDL_Surface* dst, double fx0, double fx1, double fy, double nx0, double nx1,
                    double ny, Uint32 colour) {
    View v = view_of(dst);
    trapezoid_rows(v.columns(dst->w), dst->h, v.x(fx0), v.x(fx1), v.y(fy), v.x(nx0), v.x(nx1),
                   v.y(ny), [&](int y, int x0, int x1) {
                       Uint32* row = game_row(dst, y);
                       std::fill(row + x0, row + x1, colour);
                   });
}

void mark_trapezoid(double fx0, double fx1, double fy, double nx0, double nx1, double ny, int op) {
    if (op == 0) return;
    const View& v = cover.view;
    trapezoid_rows(cover.cols, cover.h, v.x(fx0), v.x(fx1), v.y(fy), v.x(nx0), v.x(nx1), v.y(ny),
                   [&](int y, int x0, int x1) { mark_covered(y, x0, x1, op); });
}

int to_pixel(double v) { return int(std::floor(v + 0.5)); }

namespace {

// One row's pixels a to b - 1 (on the screen) of a picture, `from` holding pixel a on, laid over
// the screen row; those from `solid` to `solid_end` are opaque and copied as they are, as laying
// them over would leave them.
void over_span(const Uint32* from, Uint32* to, int a, int b, int solid, int solid_end) {
    int sa = std::clamp(solid, a, b), sb = std::clamp(solid_end, sa, b);
    over_row(from, to + a, sa - a);
    std::copy(from + (sa - a), from + (sb - a), to + sa);
    over_row(from + (sb - a), to + sb, b - sb);
}

// `src` (ARGB) with its top-left at (left, top) on `dst`, clipped: copied when `blend` is off,
// else laid over; within the road scene only what drawing `op`
// leaves showing. A prepared picture's transparent ends of rows are skipped and its opaque runs
// copied.
void copy_pixels(SDL_Surface* dst, SDL_Surface* src, int left, int top, bool blend, int op) {
    Span cols = game_columns(dst);
    int x0 = std::max(left, cols.from), x1 = std::min(left + src->w, cols.to);
    int y0 = std::max(top, 0), y1 = std::min(top + src->h, dst->h);
    if (x0 >= x1 || y0 >= y1) return;
    PictureRows rows = blend ? picture_rows(src) : PictureRows{nullptr, nullptr};
    for (int py = y0; py < y1; py++) {
        int a = x0, b = x1, solid = 0, solid_end = 0; // on the screen
        if (rows.seen) {
            Span seen = rows.seen[py - top], opaque = rows.solid[py - top];
            a = std::max(a, left + seen.from), b = std::min(b, left + seen.to);
            solid = left + opaque.from, solid_end = left + opaque.to;
            if (a >= b) continue; // a fully transparent row
        }
        Span shown[MAX_SPANS]; // what later drawings leave showing
        int runs           = shown_spans(py, a, b, op, shown);
        const Uint32* from = pixel_row(src, py - top); // the game's x at column x - left
        Uint32* to         = game_row(dst, py);
        for (int r = 0; r < runs; r++) {
            const Uint32* run = from + (shown[r].from - left);
            if (!blend)
                std::copy(run, run + (shown[r].to - shown[r].from), to + shown[r].from);
            else
                over_span(run, to, shown[r].from, shown[r].to, solid, solid_end);
        }
    }
}

} // namespace

void lay_kept(SDL_Surface* dst, const Store& s, uint16_t entry, int left, int top, int op,
              KeptColour colour) {
    void (*lay_over)(const Uint32*, Uint32*, int) =
        colour == PREMULTIPLIED ? over_premultiplied_row : over_row;
    Span cols = game_columns(dst);
    each_kept_row(s, entry, [&](const KeptRow& r) {
        int y = top + r.y;
        if (y < 0 || y >= dst->h) return;
        int a = std::max(left + r.seen.from, cols.from), b = std::min(left + r.seen.to, cols.to);
        if (a >= b) return;    // a fully transparent row, or off the screen
        Span shown[MAX_SPANS]; // what later drawings leave showing
        int runs   = shown_spans(y, a, b, op, shown);
        int first  = left + r.seen.from; // the game's x of the row's first kept pixel, r.px[0]
        Uint32* to = game_row(dst, y);
        for (int k = 0; k < runs; k++) {
            int ra = shown[k].from, rb = shown[k].to;
            int sa = std::clamp(left + r.solid.from, ra, rb);
            int sb = std::clamp(left + r.solid.to, sa, rb);
            lay_over(r.px + (ra - first), to + ra, sa - ra);
            std::copy(r.px + (sa - first), r.px + (sb - first), to + sa);
            lay_over(r.px + (sb - first), to + sb, rb - sb);
        }
    });
}

void lay_picture(SDL_Surface* dst, SDL_Surface* src, int left, int top) {
    if (!dst) return; // a frame run without a picture
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888 || !argb_layout(dst->format->format)) {
        SDL_Rect at = view_of(dst).rect({left, top, src->w, src->h});
        SDL_BlitSurface(src, nullptr, dst, &at);
        return;
    }
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(src, &mode);
    copy_pixels(dst, src, left, top, mode != SDL_BLENDMODE_NONE, 0);
}

void copy_picture(SDL_Surface* dst, SDL_Surface* src, double x, double y, int op) {
    if (!dst) return; // a frame run without a picture
    View v = view_of(dst);
    Box b  = v.box(x, y, src->w, src->h);
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888 || !argb_layout(dst->format->format)) {
        SDL_Rect at = v.rect(b);
        if (v.own_size())
            SDL_BlitSurface(src, nullptr, dst, &at);
        else
            SDL_BlitScaled(src, nullptr, dst, &at);
        return;
    }
    if (!v.own_size()) {
        if (b.w > 0 && b.h > 0) draw_scaled(dst, src, b.left, b.top, b.w, b.h, op);
        return;
    }
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(src, &mode);
    copy_pixels(dst, src, b.left, b.top, mode != SDL_BLENDMODE_NONE, op);
}
