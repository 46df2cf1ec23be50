// The processor check every vector loop goes by, and the busiest pixel loops eight pixels at a
// time with AVX2 (or sixteen with AVX-512): the same sums, rounded the same way, as the loops that
// take two or four at a time, so every pixel comes out the same. Each *_wide loop returns the
// first pixel it left to those (fewer than eight remain).
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The taps of a scaled picture's screen columns, one array a field so that eight columns load
// at once: each column's two source pixels and their weights, repeated in both halves of a word.
struct WideTaps {
    std::vector<int32_t> at0, at1;
    std::vector<uint32_t> w0, w1;
};

enum VectorLevel { VECTOR_NONE, VECTOR_AVX2, VECTOR_AVX512 };

// The widest vectors the loops here may use: what the processor has (asked once), or none while
// `wide_loops_off` is set.
VectorLevel vector_level();
// whether the wide loops run: vector_level() is AVX2 or wider
bool wide_loops();
extern bool wide_loops_off; // for tests only: every loop the narrow way, to compare

// Each byte of pixels 0 to n - 1: (above * w0 + below * w1 + 128) / 256, sixteen pixels at a
// time with AVX-512, else eight with AVX2 (see between_rows below, which finishes the row).
int between_rows_wide(const uint32_t* above, const uint32_t* below, uint32_t* out, int n, int w0,
                      int w1);

// Screen pixels a to b - 1 of a scaled row, filtered across from `from` by the taps of column
// x at index x - x0: laid over the screen row (premultiplied colour), or stored where every
// source pixel is known to be opaque.
int lay_row_wide(Uint32* out, const uint32_t* from, const WideTaps& xt, int x0, int a, int b);
int lay_opaque_wide(Uint32* out, const uint32_t* from, const WideTaps& xt, int x0, int a, int b);

// Pixels 0 to n - 1 with their own (straight) opacity laid over the target's row.
int over_row_wide(const Uint32* from, Uint32* to, int n);
// The same for premultiplied pixels (kept scaled pictures).
int over_premultiplied_row_wide(const Uint32* from, Uint32* to, int n);

// A row blended between two rows, each byte weighted (w0, w1), w0 + w1 = 256, and rounded: the
// wide loops, then four pixels at a time, then the last bytes. The sums stay below 65536, so
// sixteen bits a byte hold them.
inline void between_rows(const uint32_t* above, const uint32_t* below, uint32_t* out, int n, int w0,
                         int w1) {
    const uint8_t* a = reinterpret_cast<const uint8_t*>(above);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(below);
    uint8_t* o       = reinterpret_cast<uint8_t*>(out);
    const uint16_t u = uint16_t(w0), v = uint16_t(w1);
    int i = 4 * between_rows_wide(above, below, out, n, w0, w1); // bytes
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i wu = _mm_set1_epi16(short(u)), wv = _mm_set1_epi16(short(v));
    for (; i + 16 <= 4 * n; i += 16) {
        __m128i x  = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y  = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wu),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wv));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wu),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), wv));
        lo         = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
        hi         = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < 4 * n; i++)
        o[i] = uint8_t(uint16_t(u * a[i] + v * b[i] + 128) >> 8);
}
