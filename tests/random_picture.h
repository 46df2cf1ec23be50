// Random pictures for the drawing tests: ARGB pictures of random colours of a chosen opacity.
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
