// The scaler: each picture's halvings (made once, on first use, in premultiplied colour), the
// filter taps of every call, and a two-pass filter that lays each row straight onto the screen
// or keeps the whole scaled picture (render/kept_pictures.h) to lay it from there.

#include "render/scaler.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/cover.h"
#include "render/kept_pictures.h"
#include "render/pixels.h"
#include "render/raster.h"
#include "render/taps.h"
#include "render/view.h"
#include "render/wide.h"
#include "system/memory.h"

namespace {

// one halving of a picture: every channel already multiplied by the pixel's opacity, packed as
// a, r, g, b from the top byte (in memory b, g, r, a)
struct Level {
    int w, h;
    std::vector<uint32_t> px;  // rows kept_y0 on of columns kept_x0 to kept_x0 + kept_w - 1
    int x0, y0, x1, y1;        // the box holding every pixel that is not fully transparent
    std::vector<Span> visible; // each row's first to last pixel that is not fully transparent
    std::vector<Span> opaque;  // each row's longest run of fully opaque pixels
    int kept_x0 = 0, kept_y0 = 0, kept_w = 0; // see crop_to_box; the whole picture before it
    bool made = true; // false: a finer halving not made yet (only w and h hold), see make_finer
};

// Detail given later (attach_detail_later): made on a thread of its own once asked for, and
// given to the picture when it is first drawn from.
struct Later {
    bool (*load)(const void*, LoadedPixels&); // makes the finer picture, from `from`
    const void* from;
    int w0, h0;               // the picture's own size
    double only_at;           // see attach_detail
    std::vector<Level> finer; // what the thread made
    std::mutex m;
    std::condition_variable asked_cv;
    bool asked = false, cancelled = false;
    std::thread worker;
};

struct Pyramid {
    std::vector<Level> levels; // level 0 is the picture itself, each next one half its size
    uint32_t serial;           // this picture's own number, never reused (its kept sizes' key)
    std::vector<Level> finer;  // drawn more finely than the picture: the finest first, each
                               // next half its size, the last still larger than level 0
    Later* later            = nullptr; // detail still to come, see attach_detail_later
    SDL_Surface* faded_from = nullptr; // drawn finely from this picture's detail, see share_faded
};

// the key of a picture's kept sizes filtered from its finer levels, and of those filtered from
// them at half their opacity (for the pictures that share them faded)
constexpr uint32_t FINER_KEY = 0x80000000u;
constexpr uint32_t FADED_KEY = 0x40000000u;

// every size kept from a picture's finer levels, whether drawn by it or faded by another
void forget_finer(uint32_t serial) {
    forget_kept(serial | FINER_KEY), forget_kept(serial | FINER_KEY | FADED_KEY);
}

// a premultiplied pixel at half its opacity: each channel halved, halves up (as a see-through
// copy's opacity is halved), so its colour stays within its opacity
uint32_t faded(uint32_t p) { return ((p >> 1) & 0x7f7f7f7fu) + (p & 0x01010101u); }

void fade_row(uint32_t* row, size_t n) {
    for (size_t i = 0; i < n; i++)
        row[i] = faded(row[i]);
}

std::atomic<uint32_t> last_serial{0}; // pictures are prepared on the loader threads too

uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    return a << 24 | r << 16 | g << 8 | b;
}

unsigned channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// A level of pixels whose colours are not yet weighted by their opacity, weighted in place.
Level from_pixels(int w, int h, std::vector<uint32_t>&& argb) {
    Level l{w, h, std::move(argb), 0, 0, 0, 0, {}, {}, 0, 0, w};
    for (uint32_t& px : l.px) {
        unsigned a = px >> 24;
        auto own   = [px, a](int shift) { return (channel(px, shift) * a + 127) / 255; };
        px         = pack(own(16), own(8), own(0), a);
    }
    return l;
}

// a picture's pixels as ARGB, from any format (1 to 4 bytes a pixel)
std::vector<uint32_t> argb_of(SDL_Surface* img) {
    std::vector<uint32_t> out(size_t(img->w) * img->h);
    bool argb = img->format->format == SDL_PIXELFORMAT_ARGB8888; // as the game loads them
    int bytes = img->format->BytesPerPixel;
    for (int y = 0; y < img->h; y++) {
        const Uint32* row = pixel_row(img, y);
        const Uint8* in   = reinterpret_cast<const Uint8*>(row);
        uint32_t* out_row = &out[size_t(y) * img->w];
        if (argb) {
            std::copy_n(row, img->w, out_row);
            continue;
        }
        for (int x = 0; x < img->w; x++) {
            Uint32 value = 0; // a pixel's value as SDL reads it from its bytes
            std::memcpy(&value, in + size_t(x) * bytes, size_t(bytes));
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
            value >>= 8 * (4 - bytes);
#endif
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, img->format, &r, &g, &b, &a);
            out_row[x] = pack(r, g, b, a);
        }
    }
    return out;
}

Level from_surface(SDL_Surface* img) { return from_pixels(img->w, img->h, argb_of(img)); }

const uint32_t* row_at(const Level& l, int y, int x);

// pixel (x, y) of a level, fully transparent outside its kept pixels (see crop_to_box)
uint32_t pixel_at(const Level& l, int x, int y) {
    if (x < l.kept_x0 || x >= l.kept_x0 + l.kept_w) return 0;
    return *row_at(l, y, x);
}

// the average of each square of four pixels; an odd last row or column averages what it has
Level halve(const Level& s) {
    Level l{(s.w + 1) / 2, (s.h + 1) / 2, {}, 0, 0, 0, 0, {}, {}, 0, 0, (s.w + 1) / 2};
    l.px.resize(size_t(l.w) * l.h);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = 2 * y; sy < std::min(2 * y + 2, s.h); sy++)
                for (int sx = 2 * x; sx < std::min(2 * x + 2, s.w); sx++, n++)
                    for (int c = 0; c < 4; c++)
                        sum[c] += channel(pixel_at(s, sx, sy), 8 * c);
            l.px[size_t(y) * l.w + x] = pack((sum[2] + n / 2) / n, (sum[1] + n / 2) / n,
                                             (sum[0] + n / 2) / n, (sum[3] + n / 2) / n);
        }
    return l;
}

void find_visible_box(Level& l) {
    l.x0 = l.w, l.y0 = l.h, l.x1 = 0, l.y1 = 0;
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++)
            if (l.px[size_t(y) * l.w + x] >> 24) {
                l.x0 = std::min(l.x0, x), l.y0 = std::min(l.y0, y);
                l.x1 = std::max(l.x1, x + 1), l.y1 = std::max(l.y1, y + 1);
            }
}

void find_runs(Level& l) {
    l.visible.assign(l.h, {0, 0});
    l.opaque.assign(l.h, {0, 0});
    for (int y = 0; y < l.h; y++) {
        const uint32_t* row = &l.px[size_t(y) * l.w];
        Span &seen = l.visible[y], &best = l.opaque[y];
        for (int x = 0; x < l.w; x++)
            if (row[x] >> 24) seen = {seen.to > seen.from ? seen.from : x, x + 1};
        for (int x = 0; x < l.w;) {
            int from = x;
            while (x < l.w && row[x] >> 24 == 255)
                x++;
            if (x - from > best.to - best.from) best = {from, x};
            if (x == from) x++;
        }
    }
}

constexpr size_t ROW_KEPT = 4096; // source pixels of a row, as wide as a picture can be

// Keeps only the pixels of a level's box and a column and row of fully transparent ones around
// it (all the filter reads: see row_at), the rest given back. For the finer levels: their
// pictures' clear margins grow with them.
void crop_to_box(Level& l) {
    if (l.w > int(ROW_KEPT)) return; // wider than the clear row below
    int x0 = std::max(l.x0 - 1, 0), x1 = std::min(l.x1 + 1, l.w);
    int y0 = std::max(l.y0 - 1, 0), y1 = std::min(l.y1 + 1, l.h);
    if (x0 >= x1 || y0 >= y1) x0 = x1 = y0 = y1 = 0;
    if (size_t(x1 - x0) * (y1 - y0) == l.px.size()) return; // nothing to give back
    std::vector<uint32_t> box(size_t(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; y++)
        std::copy_n(&l.px[size_t(y) * l.w + x0], x1 - x0, &box[size_t(y - y0) * (x1 - x0)]);
    l.px.swap(box);
    l.kept_x0 = x0, l.kept_y0 = y0, l.kept_w = x1 - x0;
}

// Row y of a level from column x on (x at least kept_x0): its kept pixels. Only the columns next
// to what the row or the row beside it shows are ever read (the box and a column either side of
// it), and a row outside the kept ones reads as fully transparent.
const uint32_t* row_at(const Level& l, int y, int x) {
    static const uint32_t clear_row[ROW_KEPT] = {};
    int rows = l.kept_w > 0 ? int(l.px.size() / size_t(l.kept_w)) : 0;
    if (y < l.kept_y0 || y >= l.kept_y0 + rows) return clear_row + x;
    return l.px.data() + size_t(y - l.kept_y0) * l.kept_w + (x - l.kept_x0);
}

Pyramid& pyramid_of(SDL_Surface* img) {
    if (!img->userdata) {
        Pyramid* p = new Pyramid{{}, ++last_serial, {}, nullptr, nullptr};
        p->levels.push_back(from_surface(img));
        while (p->levels.back().w > 1 || p->levels.back().h > 1)
            p->levels.push_back(halve(p->levels.back()));
        for (Level& l : p->levels)
            find_visible_box(l), find_runs(l);
        img->userdata = p;
    }
    return *static_cast<Pyramid*>(img->userdata);
}

// the scaled pixels i that can show any of source pixels lo to hi - 1
void reach(int lo, int hi, int size, int src, int& i0, int& i1) {
    double f = double(src) / size;
    i0       = std::max(0, int((lo - 1) / f) - 1);
    i1       = std::min(size, int((hi + 1) / f) + 2);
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

// Where a scaled picture lands: the halving it is filtered from and the screen pixels x0 to
// x1 - 1 of rows y0 to y1 - 1 that can show something of it.
struct Placement {
    const Level* s;
    int x0, x1, y0, y1;
    bool finer; // s is one of the picture's finer levels
    bool faded; // s is another picture's, each scaled pixel drawn at half its opacity
};

// The level a picture scaled to w2 by h2 is filtered from: the smallest at least that size, or
// the largest there is. The finer levels take part only when `fine` (a screen drawn at a scale).
void make_finer(std::vector<Level>& finer, size_t upto);
void take_later(Pyramid& p);

// A picture sharing another's detail faded (see share_faded) is filtered from that one's.
const Level& level_for(Pyramid& py, int w2, int h2, bool fine, bool& finer) {
    Pyramid& detailed = fine && py.faded_from ? pyramid_of(py.faded_from) : py;
    if (fine && detailed.later) take_later(detailed);
    const std::vector<Level>& levels = py.levels;
    std::vector<Level>& fl           = detailed.finer;
    finer = fine && !fl.empty() && (w2 > levels[0].w || h2 > levels[0].h);
    if (finer) {
        size_t f = 0;
        while (f + 1 < fl.size() && fl[f + 1].w >= w2 && fl[f + 1].h >= h2)
            f++;
        if (!fl[f].made) make_finer(fl, f);
        return fl[f];
    }
    size_t lv = 0;
    while (lv + 1 < levels.size() && levels[lv + 1].w >= w2 && levels[lv + 1].h >= h2)
        lv++;
    return levels[lv];
}

bool place(Span cols, int screen_h, SDL_Surface* img, int left, int top, int w2, int h2, bool fine,
           Placement& p) {
    if (left >= cols.to || top >= screen_h || left + w2 <= cols.from || top + h2 <= 0) return false;
    bool finer;
    Pyramid& py    = pyramid_of(img);
    const Level& s = level_for(py, w2, h2, fine, finer);
    if (s.x0 >= s.x1) return false; // nothing visible in the picture

    // only the scaled pixels that can show something and lie on the screen
    int i0, i1, j0, j1;
    reach(s.x0, s.x1, w2, s.w, i0, i1);
    reach(s.y0, s.y1, h2, s.h, j0, j1);
    p = {&s,
         std::max(left + i0, cols.from),
         std::min(left + i1, cols.to),
         std::max(top + j0, 0),
         std::min(top + j1, screen_h),
         finer,
         finer && py.faded_from != nullptr};
    return p.x0 < p.x1 && p.y0 < p.y1;
}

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

// Keeps the halving of picture `serial` placed for w2 by h2 (`placed`: only its level and whether
// faded count), scaled to that size: each row's pixels as draw_scaled filters them, stored rather
// than laid (lay_opaque stores what lay_row would lay over, for any pixels). Only its columns and
// rows within `part` (tile `tile`, or all of it for tile 0). 0 when it cannot be kept.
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

// Draws the placed picture anew, only within p.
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

void prepare_picture(SDL_Surface* img) { pyramid_of(img); }

namespace {

// Makes the finer halvings not made yet down to finer[upto], each from the level above it (its
// pixels outside the kept ones read as fully transparent, as they were).
void make_finer(std::vector<Level>& finer, size_t upto) {
    for (size_t i = 1; i <= upto; i++) {
        if (finer[i].made) continue;
        finer[i] = halve(finer[i - 1]);
        find_visible_box(finer[i]), find_runs(finer[i]);
        crop_to_box(finer[i]);
    }
}

// whether a finer level w by h can be the one drawn from at `scale` (see level_for), for a picture
// w0 by h0 drawn at that scale only: View::box's size is within a pixel of w0 times the scale
bool reached_at(int w, int h, int w0, int h0, double scale) {
    return w >= w0 * scale - 2 && h >= h0 * scale - 2;
}

// whether a picture w by h is a w0 by h0 picture's drawn a whole number of times as finely
bool fits(int w0, int h0, int w, int h) {
    int k = w / w0;
    return k >= 2 && w == k * w0 && h == k * h0;
}

// the finer levels of a w0 by h0 picture drawn as `finest` (see attach_detail); touches nothing
// else
std::vector<Level> finer_levels(Level&& finest, int w0, int h0, double only_at) {
    std::vector<Level> finer;
    finer.push_back(std::move(finest));
    find_visible_box(finer[0]), find_runs(finer[0]);
    while (finer.back().w / 2 > w0) {
        int w = (finer.back().w + 1) / 2, h = (finer.back().h + 1) / 2; // as halve makes it
        if (!finer.back().made || (only_at > 0 && !reached_at(w, h, w0, h0, only_at))) {
            Level later{w, h, {}, 0, 0, 0, 0, {}, {}, 0, 0, 0};
            later.made = false; // made when first drawn from (see level_for)
            finer.push_back(later);
            continue;
        }
        finer.push_back(halve(finer.back()));
        find_visible_box(finer.back()), find_runs(finer.back());
    }
    for (Level& l : finer) // each halving made from the whole level above it
        if (l.made) crop_to_box(l);
    return finer;
}

// the worker of a Later: waits to be asked, then makes the levels
void make_later(Later* l) {
    {
        std::unique_lock<std::mutex> lock(l->m);
        l->asked_cv.wait(lock, [l] { return l->asked || l->cancelled; });
        if (l->cancelled) return;
    }
    LoadedPixels fine;
    if (l->load(l->from, fine) && fits(l->w0, l->h0, fine.w, fine.h))
        l->finer = finer_levels(from_pixels(fine.w, fine.h, std::move(fine.argb)), l->w0, l->h0,
                                l->only_at);
    // what the loading freed lay in this thread's heap (a picture that did not fit: up to 48 MB),
    // which would keep it resident: given back to the system
    give_back_heap();
}

void ask_later(Later* l, bool cancel) {
    std::lock_guard<std::mutex> lock(l->m);
    (cancel ? l->cancelled : l->asked) = true;
    l->asked_cv.notify_one();
}

// the detail still to come, given up
void drop_later(Pyramid& p) {
    if (!p.later) return;
    ask_later(p.later, true);
    p.later->worker.join();
    delete p.later;
    p.later = nullptr;
}

// the detail still to come, made (here and now, when not yet asked for) and given to the picture
void take_later(Pyramid& p) {
    ask_later(p.later, false);
    p.later->worker.join();
    p.finer.swap(p.later->finer);
    delete p.later;
    p.later = nullptr;
}

} // namespace

struct MadeDetail {
    std::vector<Level> finer;
};

MadeDetail* make_detail(int w0, int h0, SDL_Surface* fine, double only_at) {
    if (!fits(w0, h0, fine->w, fine->h)) return nullptr;
    return new MadeDetail{finer_levels(from_surface(fine), w0, h0, only_at)};
}

void give_made_detail(SDL_Surface* img, MadeDetail* made) {
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.swap(made->finer);
    forget_finer(p.serial); // sizes kept from the detail it had before
    delete made;            // with that detail
}

void free_made_detail(MadeDetail* made) { delete made; }

bool attach_detail(SDL_Surface* img, SDL_Surface* fine, double only_at) {
    MadeDetail* made = make_detail(img->w, img->h, fine, only_at);
    if (made) give_made_detail(img, made);
    return made != nullptr;
}

void attach_detail_later(SDL_Surface* img, bool (*load)(const void*, LoadedPixels&),
                         const void* from, double only_at) {
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.clear();
    p.finer.shrink_to_fit();
    forget_finer(p.serial);
    p.later         = new Later{load, from, img->w, img->h, only_at, {}, {}, {}, false, false, {}};
    p.later->worker = std::thread(make_later, p.later);
}

void share_faded(SDL_Surface* img, SDL_Surface* from) {
    if (img->w != from->w || img->h != from->h) return;
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.clear();
    p.finer.shrink_to_fit();
    forget_finer(p.serial);
    p.faded_from = from;
}

void ready_later_detail(SDL_Surface* img) {
    if (img && img->userdata && pyramid_of(img).later) ask_later(pyramid_of(img).later, false);
}

bool detail_to_come(SDL_Surface* img) { return img && img->userdata && pyramid_of(img).later; }

void ready_detail(SDL_Surface* img, double scale) {
    if (!img->userdata) return;
    Pyramid& p = pyramid_of(img);
    for (size_t i = 1; i < p.finer.size(); i++)
        if (!p.finer[i].made && reached_at(p.finer[i].w, p.finer[i].h, img->w, img->h, scale))
            make_finer(p.finer, i);
}

void drop_detail(SDL_Surface* img) {
    if (!img->userdata) return;
    Pyramid& p = pyramid_of(img);
    drop_later(p);
    p.finer.clear();
    p.finer.shrink_to_fit();
    forget_finer(p.serial);
}

SDL_Surface* detail_copy(SDL_Surface* img) {
    if (!img->userdata) return nullptr;
    const Pyramid& p = pyramid_of(img);
    if (p.finer.empty()) return nullptr;
    const Level& l   = p.finer.front();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, l.w, l.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < l.h; y++) {
        Uint32* row         = pixel_row(out, y);
        const uint32_t* src = row_at(l, y, l.kept_x0); // clear outside the kept columns
        for (int x = 0; x < l.w; x++) {
            bool kept   = x >= l.kept_x0 && x < l.kept_x0 + l.kept_w;
            uint32_t px = kept ? src[x - l.kept_x0] : 0;
            unsigned a  = px >> 24;
            auto own    = [px, a](int shift) { // the colour before it was weighted by opacity
                return a ? std::min(255u, (channel(px, shift) * 255 + a / 2) / a) : 0u;
            };
            row[x] = pack(own(16), own(8), own(0), a);
        }
    }
    return out;
}

PictureRows picture_rows(SDL_Surface* img) {
    if (!img->userdata) return {nullptr, nullptr};
    const Level& own = pyramid_of(img).levels[0];
    return {own.visible.data(), own.opaque.data()};
}

void free_picture(SDL_Surface* img) {
    if (img->userdata) {
        uint32_t serial = static_cast<Pyramid*>(img->userdata)->serial;
        forget_kept(serial), forget_finer(serial);
        drop_later(*static_cast<Pyramid*>(img->userdata));
    }
    delete static_cast<Pyramid*>(img->userdata);
    img->userdata = nullptr;
    SDL_FreeSurface(img);
}
