// The smooth scaling in two steps: a source row scaled across into a kept row, then each
// destination row blended down from two kept rows. Across, eight pixels at a time pick their
// source pixels out of eight neighbours with AVX2 where the processor has it, one at a time
// otherwise; down is the scaler's blend of two rows (render/wide.h).

#include "platform/window/stretch.h"

#include <algorithm>
#include <cstring>

#include "render/pixels.h"
#include "render/taps.h"
#include "render/wide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define X86_VECTORS 1
#endif

namespace {

// The taps for `to` pixels from `from`: the scaler's (tap_for, render/taps.h), each its place
// among the source pixels in 256ths, at0 * 256 + w1, but starting from pixel from - 2 at the
// most (the last pixel is then from - 2 weighing nothing and from - 1 weighing 256). So the second
// source pixel is always the first's right neighbour, as the loops below read it.
Taps make_taps(int from, int to) {
    Taps t;
    t.at.resize(size_t(to));
    t.weight.resize(size_t(to));
    for (int i = 0; i < to; i++) {
        Tap tap     = tap_for(i, to, from);
        int at      = tap.at0 * ONE + tap.w1;
        t.at[i]     = std::min(at / ONE, from - 2);
        t.weight[i] = uint32_t(at - t.at[i] * ONE); // ONE at the last pixel
    }
    return t;
}

// One pixel at a time: each byte of a pixel as a 16-bit field of two, red and blue (or whatever
// the layout holds there) in one word, green and the fourth byte in the other, so one
// multiplication filters two.
void scale_across(const uint32_t* src, uint32_t* out, int from, int to, const Taps& t) {
    constexpr uint32_t EVEN = 0x00ff00ff, HALF = 0x00800080;
    for (int i = from; i < to; i++) {
        uint32_t a = src[t.at[i]], b = src[t.at[i] + 1];
        uint32_t w = t.weight[i], v = ONE - w;
        uint32_t even = (((a & EVEN) * v + (b & EVEN) * w + HALF) >> 8) & EVEN;
        uint32_t odd  = (((a >> 8) & EVEN) * v + ((b >> 8) & EVEN) * w + HALF) & ~EVEN;
        out[i]        = even | odd;
    }
}

#ifdef X86_VECTORS
// Eight destination pixels at a time: made when every eight in a row take their source pixels
// from eight neighbours (scaling up by more than 7/6).
std::vector<Octet> make_octets(int from, const Taps& t) {
    int n = int(t.at.size());
    if (from < 8 || n < 8 || vector_level() < VECTOR_AVX2) return {};
    std::vector<Octet> octets(size_t(n / 8));
    for (int k = 0; k < n / 8; k++) {
        Octet& o = octets[k];
        o.from   = std::min(t.at[8 * k], from - 8); // the eight read lie within the row
        for (int j = 0; j < 8; j++) {
            int i       = 8 * k + j;
            o.first[j]  = t.at[i] - o.from;
            o.second[j] = o.first[j] + 1;
            if (o.second[j] > 7) return {};
            // the filter works on the two halves of each 128-bit lane in turn: pixels 0, 1, 4, 5
            // in the first pass, 2, 3, 6, 7 in the second
            int pass = j / 2 % 2, slot = j / 4 * 2 + j % 2;
            for (int c = 0; c < 4; c++)
                o.weight[pass][slot * 4 + c] = int16_t(t.weight[i]);
        }
    }
    return octets;
}

__attribute__((target("avx2"))) inline __m256i load(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// a * (256 - w) + b * w, rounded, for the 16-bit fields of a and b: a * 256 + (b - a) * w, which
// overflows 16 bits on the way only to come back within them
__attribute__((target("avx2"))) inline __m256i filter(__m256i a, __m256i b, __m256i w) {
    __m256i sum =
        _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(ONE / 2)), 8);
}

__attribute__((target("avx2"))) void scale_across_avx2(const uint32_t* src, uint32_t* out,
                                                       const std::vector<Octet>& octets) {
    const __m256i zero = _mm256_setzero_si256();
    for (size_t k = 0; k < octets.size(); k++) {
        const Octet& o = octets[k];
        __m256i near   = load(src + o.from);
        __m256i a      = _mm256_permutevar8x32_epi32(near, load(o.first));
        __m256i b      = _mm256_permutevar8x32_epi32(near, load(o.second));
        __m256i lo =
            filter(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), load(o.weight[0]));
        __m256i hi =
            filter(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), load(o.weight[1]));
        _mm256_storeu_si256((__m256i*)(out + 8 * k), _mm256_packus_epi16(lo, hi));
    }
}
#else
std::vector<Octet> make_octets(int, const Taps&) { return {}; }
#endif

// the kept row holding source row `y` scaled across, scaled now if it is not kept yet
const uint32_t* scaled_row(const SDL_Surface* src, int y, Stretcher& s) {
    int slot      = y & 1; // two rows in a row never share a slot
    uint32_t* row = s.rows.data() + size_t(slot) * s.to_w;
    if (s.row_of[slot] == y) return row;
    const uint32_t* from = pixel_row(src, y);
    int done             = 0;
#ifdef X86_VECTORS
    if (!s.octets.empty()) {
        scale_across_avx2(from, row, s.octets);
        done = int(s.octets.size()) * 8;
    }
#endif
    scale_across(from, row, done, s.to_w, s.across);
    s.row_of[slot] = y;
    return row;
}

} // namespace

void stretch(const SDL_Surface* src, SDL_Surface* dst, const SDL_Rect& place, Stretcher& s) {
    if (s.from_w != src->w || s.from_h != src->h || s.to_w != place.w || s.to_h != place.h) {
        s.from_w = src->w, s.from_h = src->h, s.to_w = place.w, s.to_h = place.h;
        s.across = make_taps(src->w, place.w);
        s.down   = make_taps(src->h, place.h);
        s.octets = make_octets(src->w, s.across);
        s.rows.assign(size_t(place.w) * 2, 0);
    }
    s.row_of[0] = s.row_of[1] = -1; // the source has been drawn anew since the last call
    size_t bytes              = size_t(place.w) * 4;
    for (int y = 0; y < place.h; y++) {
        int at                = s.down.at[y];
        int w                 = int(s.down.weight[y]);
        Uint32* out           = pixel_row(dst, place.y + y) + place.x;
        const uint32_t* upper = scaled_row(src, at, s);
        if (w == 0) {
            std::memcpy(out, upper, bytes);
            continue;
        }
        const uint32_t* lower = scaled_row(src, at + 1, s);
        if (w == ONE)
            std::memcpy(out, lower, bytes);
        else
            between_rows(upper, lower, out, place.w, ONE - w, w);
    }
}
