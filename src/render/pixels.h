// The pixel helpers every drawing loop shares: a surface's rows, the game's pixel layout, a
// colour as a pixel, and the rounded division by 255 that blending by opacity makes.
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
