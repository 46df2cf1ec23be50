// The pixel helpers every drawing loop shares: a surface's rows, the game's pixel layout, a
// colour as a pixel, the rounded division by 255 that blending by opacity makes, and a
// premultiplied pixel laid over another.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// A run of pixels, from to to - 1.
struct Span {
    int from, to;
};

struct Colour {
    Uint8 r, g, b;
};

// row y of a surface of 32-bit pixels
inline Uint32* pixel_row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}
inline const Uint32* pixel_row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                           ptrdiff_t(y) * s->pitch);
}

// Whether pixels of `format` hold red, green and blue from the top byte down in 32 bits, as the
// game draws them: its own ARGB, or a window's XRGB, which ignores the top byte.
constexpr bool argb_layout(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// `c` as an opaque pixel of the game's ARGB
constexpr Uint32 argb(Colour c) {
    return 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b);
}

// `c` as a pixel of any surface's format (a window's XRGB leaves the top byte clear)
inline Uint32 pixel_of(const SDL_PixelFormat* format, Colour c) {
    return SDL_MapRGB(format, c.r, c.g, c.b);
}

// x / 255 rounded, for 0 <= x <= 255 * 255
constexpr unsigned div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

#ifdef __SSE2__
// div255 in every 16-bit lane (render/wide.cpp has the same for eight pixels at a time)
inline __m128i div255_lanes(__m128i x) {
    __m128i h = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_epi16(h, 8)), 8);
}
#endif

// a premultiplied pixel laid over the target's pixel: each channel, opacity included,
// p + d * (255 - a) / 255 rounded (a fully transparent one is 0 and leaves the pixel as it is)
inline Uint32 over_premultiplied(Uint32 p, Uint32 d) {
    Uint32 a = p >> 24, keep = 255 - a, out = 0;
    if (a == 255) return p;
    if (a == 0) return d;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((p >> shift) & 255) + div255(((d >> shift) & 255) * keep)) << shift;
    return out;
}

#ifdef __SSE2__
// the same for premultiplied pixels spread to 16 bits a byte (render/wide.cpp has it for eight
// pixels at a time)
inline __m128i over_premultiplied_lanes(__m128i p, __m128i d) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff);
    return _mm_add_epi16(p,
                         div255_lanes(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}
#endif
