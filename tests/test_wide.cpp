// The loops eight pixels at a time give every pixel exactly as the loops two or four at a time
// do: random pictures (opaque, see-through, mostly clear), scaled smaller and larger, placed
// across the screen's edges, and copied over a random screen, each drawn both ways.

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "random_picture.h"
#include "render/raster.h"
#include "render/scaler.h"
#include "render/wide.h"

namespace {

constexpr int SCREEN_W = 800, SCREEN_H = 600;

SDL_Surface* argb(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* random_screen(std::mt19937& rng) {
    SDL_Surface* s = argb(SCREEN_W, SCREEN_H);
    std::uniform_int_distribution<Uint32> any;
    Uint32* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        px[i] = any(rng);
    return s;
}

// the screen drawn on by `draw`, once with the wide loops and once without
template <class Draw> void expect_same_both_ways(SDL_Surface* screen, Draw draw, const char* what) {
    SDL_Surface* narrow = SDL_DuplicateSurface(screen);
    SDL_Surface* wide   = SDL_DuplicateSurface(screen);
    wide_loops_off      = true;
    draw(narrow);
    wide_loops_off = false;
    draw(wide);
    int differ = 0, first = -1;
    const Uint32 *n = static_cast<Uint32*>(narrow->pixels), *w = static_cast<Uint32*>(wide->pixels);
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        if (n[i] != w[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0) << what << ": first at (" << first % SCREEN_W << ", " << first / SCREEN_W
                         << ")";
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(wide);
}

struct Case {
    int w, h;
    Opacity kind;
    double scale;
    int left, top;
};

constexpr Case CASES[] = {
    {64, 48, ALL_OPAQUE, 3.3, 100, 100},     // larger: every screen pixel between source pixels
    {64, 48, ANY_OPACITY, 1.6, -37, 590},    // across the left and bottom edges
    {120, 90, MOSTLY_CLEAR, 1.0, 700, 20},   // across the right edge
    {120, 90, ANY_OPACITY, 0.77, 13, -40},   // across the top
    {400, 300, MOSTLY_CLEAR, 0.5, 200, 150}, // from the first halving
    {400, 300, ALL_OPAQUE, 0.13, 5, 5},      // from a far halving
    {800, 600, ANY_OPACITY, 1.0, 0, 0},      // the whole screen
    {33, 17, MOSTLY_CLEAR, 7.9, -100, 60},   // odd sizes, much larger
};

} // namespace

TEST(Wide, ScaledPicturesComeOutTheSame) {
    if (!wide_loops()) GTEST_SKIP() << "this processor has no AVX2";
    std::mt19937 rng(7);
    for (const Case& c : CASES) {
        SDL_Surface* img    = random_picture(c.w, c.h, c.kind, rng);
        SDL_Surface* screen = random_screen(rng);
        int w2 = scaled_size(c.w, c.scale), h2 = scaled_size(c.h, c.scale);
        expect_same_both_ways(
            screen, [&](SDL_Surface* s) { draw_scaled(s, img, c.left, c.top, w2, h2); },
            ("scaled " + std::to_string(c.w) + "x" + std::to_string(c.h) + " by " +
             std::to_string(c.scale))
                .c_str());
        SDL_FreeSurface(screen);
        free_picture(img);
    }
}

TEST(Wide, CopiedPicturesComeOutTheSame) {
    if (!wide_loops()) GTEST_SKIP() << "this processor has no AVX2";
    std::mt19937 rng(11);
    for (const Case& c : CASES) {
        SDL_Surface* img    = random_picture(c.w, c.h, c.kind, rng);
        SDL_Surface* screen = random_screen(rng);
        expect_same_both_ways(
            screen, [&](SDL_Surface* s) { copy_picture(s, img, c.left + 0.3, c.top - 0.6); },
            ("copied " + std::to_string(c.w) + "x" + std::to_string(c.h)).c_str());
        SDL_FreeSurface(screen);
        SDL_FreeSurface(img);
    }
}
