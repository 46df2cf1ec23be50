// The scaler's filter loops: each scaled row filtered down between two source rows, then across
// by the taps of its screen columns, two pixels at a time, onto the screen or into a kept row.

#include "render/scale_filter.h"

#include <algorithm>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/cover.h"
#include "render/kept_pictures.h"
#include "render/pixels.h"
#include "render/scaler.h"
#include "render/taps.h"
#include "render/wide.h"

namespace {

// a premultiplied pixel at half its opacity: each channel halved, halves up (as a see-through
// copy's opacity is halved), so its colour stays within its opacity
uint32_t faded(uint32_t p) { return ((p >> 1) & 0x7f7f7f7fu) + (p & 0x01010101u); }

void fade_row(uint32_t* row, size_t n) {
    for (size_t i = 0; i < n; i++)
        row[i] = faded(row[i]);
}

// Across: two neighbouring pixels of that row weighted and rounded, channel by channel.
#ifdef __SSE2__
struct Across {
    __m128i w; // the first pixel's weight in the low four lanes, the second's above
    int at0, at1;
};

Across across(const Tap& t) {
    short a = short(t.w0), b = short(t.w1);
    return {_mm_set_epi16(b, b, b, b, a, a, a, a), t.at0, t.at1};
}

uint32_t between(uint32_t p, uint32_t q, const Across& t) {
    const __m128i zero = _mm_setzero_si128();
    __m128i v          = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p)), _mm_cvtsi32_si128(int(q)));
    v                  = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), t.w);
    v                  = _mm_add_epi16(v, _mm_srli_si128(v, 8));
    v                  = _mm_srli_epi16(_mm_add_epi16(v, _mm_set1_epi16(128)), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
}
// `between` for two scaled pixels side by side, the first in the low word
uint64_t between_two(uint32_t p0, uint32_t p1, uint32_t q0, uint32_t q1, const Across& a,
                     const Across& b) {
    const __m128i zero = _mm_setzero_si128();
    __m128i ps         = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p0)), _mm_cvtsi32_si128(int(p1)));
    __m128i qs         = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(q0)), _mm_cvtsi32_si128(int(q1)));
    __m128i u          = _mm_mullo_epi16(_mm_unpacklo_epi8(ps, zero), a.w);
    __m128i v          = _mm_mullo_epi16(_mm_unpacklo_epi8(qs, zero), b.w);
    __m128i uv         = _mm_add_epi16(_mm_unpacklo_epi64(u, v), _mm_unpackhi_epi64(u, v));
    uv                 = _mm_srli_epi16(_mm_add_epi16(uv, _mm_set1_epi16(128)), 8);
    uint64_t out;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&out), _mm_packus_epi16(uv, zero));
    return out;
}

// two premultiplied pixels side by side (the first in the low word) laid over the two screen
// pixels at `out`: a fully transparent one leaves its pixel as it is
void over_premultiplied_two(uint64_t two, Uint32* out) {
    const __m128i zero = _mm_setzero_si128();
    __m128i p          = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(two)), zero);
    __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(over_premultiplied_lanes(p, d), zero));
}
#else
struct Across {
    int w0, w1;
    int at0, at1;
};

Across across(const Tap& t) { return {t.w0, t.w1, t.at0, t.at1}; }

uint32_t between(uint32_t p, uint32_t q, const Across& t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((t.w0 * channel(p, shift) + t.w1 * channel(q, shift) + 128) >> 8) << shift;
    return out;
}
#endif

// the taps of a placed picture's screen columns: for the loops two pixels at a time, and for
// the wide ones where they run
struct ColumnTaps {
    std::vector<Across> narrow;
    WideTaps wide;
    bool has_wide;
};

// scaled pixels a to b - 1 of a row laid over the screen row `out`; `from` holds the row filtered
// down, indexed by source column, and the taps' entry x - x0 those of screen column x
void lay_row(Uint32* out, const uint32_t* from, const ColumnTaps& taps, int x0, int a, int b) {
    const Across* xt = taps.narrow.data();
    int x            = taps.has_wide ? lay_row_wide(out, from, taps.wide, x0, a, b) : a;
#ifdef __SSE2__
    for (; x + 1 < b; x += 2) { // two scaled pixels at a time
        const Across &p = xt[x - x0], &q = xt[x + 1 - x0];
        uint32_t p0 = from[p.at0], p1 = from[p.at1], q0 = from[q.at0], q1 = from[q.at1];
        if (((p0 | p1 | q0 | q1) >> 24) == 0) continue; // all fully transparent
        uint64_t two = between_two(p0, p1, q0, q1, p, q);
        if ((two & 0xff000000ff000000ull) == 0xff000000ff000000ull) {
            std::memcpy(out + x, &two, sizeof two); // both opaque
            continue;
        }
        over_premultiplied_two(two, out + x);
    }
#endif
    for (; x < b; x++) {
        const Across& t = xt[x - x0];
        uint32_t p0 = from[t.at0], p1 = from[t.at1];
        if (((p0 | p1) >> 24) == 0) continue; // both fully transparent
        uint32_t p = between(p0, p1, t);
        if (p >> 24) out[x] = over_premultiplied(p, out[x]);
    }
}

// scaled pixels a to b - 1 of a row, each filtered from opaque pixels alone, stored on the
// screen row `out` (as lay_row would: an opaque pixel covers what it is laid over)
void lay_opaque(Uint32* out, const uint32_t* from, const ColumnTaps& taps, int x0, int a, int b) {
    const Across* xt = taps.narrow.data();
    int x            = taps.has_wide ? lay_opaque_wide(out, from, taps.wide, x0, a, b) : a;
#ifdef __SSE2__
    for (; x + 1 < b; x += 2) {
        const Across &p = xt[x - x0], &q = xt[x + 1 - x0];
        uint64_t two = between_two(from[p.at0], from[p.at1], from[q.at0], from[q.at1], p, q);
        std::memcpy(out + x, &two, sizeof two);
    }
#endif
    for (; x < b; x++)
        out[x] = between(from[xt[x - x0].at0], from[xt[x - x0].at1], xt[x - x0]);
}

// the pixels that two runs share
Span both(Span u, Span v) { return {std::max(u.from, v.from), std::min(u.to, v.to)}; }

// the run from the first to the last pixel of two runs; an empty one adds nothing
Span either(Span u, Span v) {
    if (u.from >= u.to) return v;
    if (v.from >= v.to) return u;
    return {std::min(u.from, v.from), std::max(u.to, v.to)};
}

constexpr size_t TAPS_KEPT = 4096; // screen columns of one picture, more than the widest screen
constexpr int MARKED_AREA  = 4096; // smaller pictures cover too little to be worth marking

// a scaled row filtered down, indexed by source column from column 0: at least n pixels, those
// before the first column used left as they are (it only grows, so none is cleared again)
uint32_t* filtered_row(size_t n) {
    static std::vector<uint32_t> row;
    if (row.capacity() < ROW_KEPT) row.reserve(ROW_KEPT); // set once: no growth in play
    if (row.size() < n) row.resize(n);
    return row.data();
}

// the taps of the screen columns x0 to x1 - 1 of a placed picture
const ColumnTaps& columns_of(const Placement& p, int left, int w2) {
    static ColumnTaps taps;
    WideTaps& wide = taps.wide;
    if (taps.narrow.capacity() < TAPS_KEPT) { // set once: no growth in play
        taps.narrow.reserve(TAPS_KEPT);
        for (auto* at : {&wide.at0, &wide.at1})
            at->reserve(TAPS_KEPT);
        for (auto* w : {&wide.w0, &wide.w1})
            w->reserve(TAPS_KEPT);
    }
    size_t n      = size_t(p.x1 - p.x0);
    taps.has_wide = wide_loops();
    taps.narrow.resize(n);
    if (taps.has_wide) {
        for (auto* at : {&wide.at0, &wide.at1})
            at->resize(n);
        for (auto* w : {&wide.w0, &wide.w1})
            w->resize(n);
    }
    TapWalk walk(p.x0 - left, w2, p.s->w);
    for (size_t i = 0; i < n; i++) {
        Tap t          = walk.next();
        taps.narrow[i] = across(t);
        if (!taps.has_wide) continue;
        wide.at0[i] = t.at0, wide.at1[i] = t.at1;
        wide.w0[i] = uint32_t(t.w0) * 0x10001u, wide.w1[i] = uint32_t(t.w1) * 0x10001u;
    }
    return taps;
}

// The screen columns, within the placement, whose scaled pixels are filtered from source pixels
// of a run: every column that reaches one of them, or (`within`) only those filtered from them
// alone. Rows next to each other often have the same runs: the last answer is kept.
struct ColumnsOf {
    const Placement& p;
    int left, w2;
    bool within;
    Span asked = {-1, -1};
    Span cols  = {0, 0};

    Span operator()(Span r) {
        if (r.from == asked.from && r.to == asked.to) return cols;
        int src = p.s->w;
        int a = within ? first_at0_reaching(r.from, w2, src) : first_at1_reaching(r.from, w2, src);
        int b = within ? first_at1_reaching(r.to, w2, src) : first_at0_reaching(r.to, w2, src);
        asked = r;
        cols  = {std::clamp(left + a, p.x0, p.x1), std::clamp(left + b, p.x0, p.x1)};
        return cols;
    }
};

// the columns a kept row is laid out over before it is kept: a wider scaled picture is not kept
constexpr int KEPT_ROW_COLUMNS = 16384;

} // namespace

uint16_t keep_scaled(uint32_t serial, const Placement& placed, int w2, int h2, int tile,
                     const Box& part) {
    const Level& s = *placed.s;
    static uint32_t kept_row[KEPT_ROW_COLUMNS]; // the scaled row, by column
    int i0, i1, j0, j1;
    reach(s.x0, s.x1, w2, s.w, i0, i1);
    reach(s.y0, s.y1, h2, s.h, j0, j1);
    i0 = std::max(i0, part.left), i1 = std::min(i1, part.left + part.w);
    j0 = std::max(j0, part.top), j1 = std::min(j1, part.top + part.h);
    KeptWriter k;
    if (i0 >= i1 || j0 >= j1 || i1 > KEPT_ROW_COLUMNS ||
        !begin_keeping(k, serial, w2, h2, j0, j1 - j0, i1 - i0, tile))
        return 0;
    uint32_t* out          = kept_row;
    Placement p            = {&s, i0, i1, j0, j1, false, false}; // placed at (0, 0) on no screen
    const ColumnTaps& taps = columns_of(p, 0, w2);
    const std::vector<Across>& xt = taps.narrow;
    ColumnsOf reaching_columns{p, 0, w2, false};
    TapWalk rows(j0, h2, s.h);
    for (int y = j0; y < j1; y++) {
        Tap t         = rows.next();
        Span seen     = either(s.visible[t.at0], s.visible[t.at1]);
        Span reaching = seen.from < seen.to ? reaching_columns(seen) : Span{i0, i0};
        if (reaching.from < reaching.to) {
            int k0 = xt[reaching.from - i0].at0, k1 = xt[reaching.to - 1 - i0].at1 + 1;
            uint32_t* row = filtered_row(size_t(k1));
            between_rows(row_at(s, t.at0, k0), row_at(s, t.at1, k0), row + k0, k1 - k0, t.w0, t.w1);
            if (placed.faded) fade_row(row + k0, size_t(k1 - k0));
            lay_opaque(out, row, taps, i0, reaching.from, reaching.to);
        }
        keep_row(k, out, reaching.from, reaching.to);
    }
    return end_keeping(k);
}

void draw_fresh(SDL_Surface* dst, const Placement& p, int left, int top, int w2, int h2, int op) {
    const Level& s                = *p.s;
    const ColumnTaps& taps        = columns_of(p, left, w2);
    const std::vector<Across>& xt = taps.narrow;
    // this scaled row, down to the last source column used
    uint32_t* row = filtered_row(size_t(xt.back().at1 + 1));

    ColumnsOf reaching_columns{p, left, w2, false}, solid_columns{p, left, w2, true};
    TapWalk rows(p.y0 - top, h2, s.h);
    for (int y = p.y0; y < p.y1; y++) {
        Tap t = rows.next();
        // the columns that reach what the two source rows show, less what later drawings cover
        Span seen = either(s.visible[t.at0], s.visible[t.at1]);
        if (seen.from >= seen.to) continue; // both source rows fully transparent
        Span reaching = reaching_columns(seen);
        Span shown[MAX_SPANS];
        int runs =
            reaching.from < reaching.to ? shown_spans(y, reaching.from, reaching.to, op, shown) : 0;
        if (runs == 0) continue;
        int k0 = xt[shown[0].from - p.x0].at0, k1 = xt[shown[runs - 1].to - 1 - p.x0].at1 + 1;
        between_rows(row_at(s, t.at0, k0), row_at(s, t.at1, k0), row + k0, k1 - k0, t.w0, t.w1);
        if (p.faded) fade_row(row + k0, size_t(k1 - k0));
        Uint32* out = game_row(dst, y); // indexed by the game's x
        // the columns filtered from opaque pixels alone are opaque (none, faded): no blending there
        Span solid_run = p.faded ? Span{0, 0} : both(s.opaque[t.at0], s.opaque[t.at1]);
        Span solid     = solid_run.from < solid_run.to ? solid_columns(solid_run)
                                                       : Span{reaching.to, reaching.to};
        for (int r = 0; r < runs; r++) {
            int ra = shown[r].from, rb = shown[r].to;
            int ia = std::clamp(solid.from, ra, rb), ib = std::clamp(solid.to, ia, rb);
            lay_row(out, row, taps, p.x0, ra, ia);
            lay_opaque(out, row, taps, p.x0, ia, ib);
            lay_row(out, row, taps, p.x0, ib, rb);
        }
    }
}

void mark_scaled(SDL_Surface* img, int left, int top, int w2, int h2, int op) {
    Placement p;
    if (op == 0 || w2 * h2 < MARKED_AREA ||
        !place(cover.cols, cover.h, img, left, top, w2, h2, !cover.view.own_size(), p) || p.faded)
        return; // a faded pixel is never opaque
    ColumnsOf solid_columns{p, left, w2, true};
    TapWalk rows(p.y0 - top, h2, p.s->h);
    for (int y = p.y0; y < p.y1; y++) {
        // a scaled pixel is opaque when the four pixels it is filtered from are
        Tap t      = rows.next();
        Span solid = both(p.s->opaque[t.at0], p.s->opaque[t.at1]);
        if (solid.from >= solid.to) continue;
        Span c = solid_columns(solid);
        if (c.from < c.to) mark_covered(y, c.from, c.to, op);
    }
}
