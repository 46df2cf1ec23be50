// The trapezoid filler and the picture copy: which pixels a fractional shape covers, that
// neighbours sharing an edge leave no gap and no double row, and clipping at every edge.

#include <SDL.h>
#include <gtest/gtest.h>
#include <random>

#include "render/raster.h"

namespace {

struct Canvas {
    SDL_Surface* s;
    Canvas(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, 0);
    }
    ~Canvas() { SDL_FreeSurface(s); }
    Uint32 at(int x, int y) const { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
    int count(Uint32 c) const {
        int n = 0;
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++)
                n += at(x, y) == c;
        return n;
    }
};

TEST(Trapezoid, CoversThePixelsWhoseCentresLieInside) {
    struct {
        double fx0, fx1, fy, nx0, nx1, ny;
        int pixels;
    } cases[] = {
        {2, 6, 2, 2, 6, 5, 12},               // a 4 by 3 rectangle on whole pixels
        {1.6, 6.4, 1.6, 1.6, 6.4, 4.4, 8},    // centres 2.5..5.5 across, 2.5..3.5 down: 4 by 2
        {2, 6, 5, 2, 6, 2, 12},               // near side above the far side: the same pixels
        {2, 2.4, 1, 2, 2.4, 9, 0},            // narrower than a pixel, missing every centre
        {2, 2.6, 1, 2, 2.6, 9, 8},            // narrower than a pixel, covering one centre a row
        {3, 3, 2, 3, 3, 8, 0},                // no width
        {1, 9, 3, 1, 9, 3, 0},                // no height
        {-1e6, 1e6, -5, -1e6, 1e6, 1e6, 100}, // corners far outside: the whole canvas
    };
    for (auto c : cases) {
        Canvas cv(10, 10);
        fill_trapezoid(cv.s, c.fx0, c.fx1, c.fy, c.nx0, c.nx1, c.ny, 7);
        EXPECT_EQ(cv.count(7), c.pixels) << c.fx0 << "," << c.fy << " to " << c.nx1 << "," << c.ny;
    }
}

// a stack of strips of random fractional heights, each sharing its edges with the next, paints
// every pixel of a column exactly once: no gap and no row painted twice
TEST(Trapezoid, StripsSharingEdgesLeaveNoGapAndNoDoubleRow) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> step(0.01, 3.0), shift(-2, 2);
    for (int trial = 0; trial < 50; trial++) {
        Canvas cv(40, 60);
        double y = 0.3, xl = 5 + shift(rng), xr = 35 + shift(rng);
        int strips = 0;
        while (y < 58) {
            double ny = y + step(rng), nxl = 5 + shift(rng), nxr = 35 + shift(rng);
            // paint by adding one, so a double row would show as 2
            Canvas one(40, 60);
            fill_trapezoid(one.s, xl, xr, y, nxl, nxr, ny, 1);
            for (int py = 0; py < 60; py++)
                for (int px = 0; px < 40; px++)
                    static_cast<Uint32*>(cv.s->pixels)[py * 40 + px] += one.at(px, py);
            y = ny, xl = nxl, xr = nxr, strips++;
        }
        for (int py = 1; py < 57; py++)
            EXPECT_EQ(cv.at(20, py), 1u) << "row " << py;
    }
}

TEST(CopyPicture, RoundsHalvesUpAndClipsAtEveryEdge) {
    struct {
        double x, y;
        int left, top, pixels;
    } cases[] = {
        {2.0, 3.0, 2, 3, 12}, {2.49, 3.5, 2, 4, 12}, {-0.5, 0, 0, 0, 12},  {-2.6, 0, 0, 0, 3},
        {8.0, 8.0, 8, 8, 4},  {10.0, 0, -1, -1, 0},  {-4.6, 0, -1, -1, 0}, {0, -3.6, -1, -1, 0},
    };
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pic, nullptr, 0xff00ff00);
    for (auto c : cases) {
        Canvas cv(10, 10);
        copy_picture(cv.s, pic, c.x, c.y);
        EXPECT_EQ(cv.count(0xff00ff00), c.pixels) << c.x << "," << c.y;
        if (c.left >= 0) {
            EXPECT_EQ(cv.at(c.left, c.top), 0xff00ff00u) << c.x << "," << c.y;
        }
    }
    SDL_FreeSurface(pic);
}

} // namespace
