// Random pictures for the drawing tests: ARGB pictures of random colours of a chosen opacity, and
// screens of random pixels to draw them on.
#pragma once

#include <SDL.h>
#include <random>

enum Opacity { ALL_OPAQUE, ANY_OPACITY, MOSTLY_CLEAR };

// a picture of random colours whose opacity is as asked: mostly clear pictures have an opaque
// blob in the middle with a soft edge, as the game's cars and trees do
inline SDL_Surface* random_picture(int w, int h, Opacity kind, std::mt19937& rng) {
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    std::uniform_int_distribution<Uint32> any(0, 0xffffffu), byte(0, 255);
    for (int y = 0; y < h; y++) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(img->pixels) + y * img->pitch);
        for (int x = 0; x < w; x++) {
            Uint32 a = 255;
            if (kind == ANY_OPACITY) a = byte(rng) < 64 ? 0 : byte(rng) < 128 ? 255 : byte(rng);
            if (kind == MOSTLY_CLEAR) {
                double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h, d = dx * dx + dy * dy;
                a = d < 0.04 ? 255 : d < 0.06 ? byte(rng) : 0;
            }
            row[x] = a << 24 | any(rng);
        }
    }
    return img;
}

// an 800 by 600 screen of random pixels in `format`
inline SDL_Surface* random_screen(Uint32 format, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, format);
    std::uniform_int_distribution<Uint32> any;
    Uint32* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < 800 * 600; i++)
        px[i] = any(rng);
    return s;
}

// the first pixel (x + y * 800) where two such screens differ in any byte, or -1
inline int first_difference(const SDL_Surface* a, const SDL_Surface* b) {
    const Uint32 *p = static_cast<const Uint32*>(a->pixels),
                 *q = static_cast<const Uint32*>(b->pixels);
    for (int i = 0; i < 800 * 600; i++)
        if (p[i] != q[i]) return i;
    return -1;
}
