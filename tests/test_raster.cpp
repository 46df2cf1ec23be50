// The trapezoid filler and the picture copy: which pixels a fractional shape covers, that
// neighbours sharing an edge leave no gap and no double row, and clipping at every edge; on a
// screen drawn at a scale, a copy's edges land where its edges scaled land.

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "render/raster.h"
#include "render/scaler.h"
#include "render/view.h"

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

// the box of the pixels of `s` that are not `unpainted`, and whether they fill it
struct Painted {
    int left, top, right, bottom;
    bool whole;
};
Painted painted(const Canvas& cv, Uint32 unpainted) {
    Painted p{cv.s->w, cv.s->h, 0, 0, true};
    int n = 0;
    for (int y = 0; y < cv.s->h; y++)
        for (int x = 0; x < cv.s->w; x++)
            if (cv.at(x, y) != unpainted) {
                n++;
                p.left = std::min(p.left, x), p.right = std::max(p.right, x + 1);
                p.top = std::min(p.top, y), p.bottom = std::max(p.bottom, y + 1);
            }
    p.whole = n == (p.right - p.left) * (p.bottom - p.top);
    return p;
}

// On screens of every height a player's window may have, whether or not a side times the scale is
// whole: an opaque picture copied at a fractional place fills the box from its scaled top-left
// edge to its scaled bottom-right edge, each at its nearest pixel (halves up), so the next copy to
// its right or below begins on the column or row where it ends: no gap and no overlap, and the two
// side by side paint every column between their outer edges.
TEST(CopyPicture, CopiesSideBySideMeetAtEveryScale) {
    constexpr int HEIGHTS[]                   = {700, 767, 900, 1001, 1080, 1200, 1333, 1440, 2160};
    constexpr struct { int w, h; } PICTURES[] = {{37, 23}, {100, 61}, {3, 200}};
    constexpr double PLACES[]                 = {0, 0.3, 13.5, 101.77, 250.49};
    constexpr Uint32 UNPAINTED = 0x00ff00ffu, OPAQUE = 0xff3060c0u;
    auto nearest = [](double v) { return int(std::floor(v + 0.5)); };
    for (int h : HEIGHTS) {
        double scale = h / 600.0;
        for (auto pic : PICTURES) {
            SDL_Surface* img =
                SDL_CreateRGBSurfaceWithFormat(0, pic.w, pic.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(img, nullptr, OPAQUE);
            for (double x : PLACES) {
                double y    = x / 2;
                auto copied = [&](std::initializer_list<std::pair<double, double>> at) {
                    Canvas cv(picture_width(scale), h);
                    as_screen(cv.s);
                    SDL_FillRect(cv.s, nullptr, UNPAINTED);
                    for (auto [cx, cy] : at)
                        copy_picture(cv.s, img, cx, cy);
                    return painted(cv, UNPAINTED);
                };
                SCOPED_TRACE(::testing::Message() << h << " rows, " << pic.w << " by " << pic.h
                                                  << " at (" << x << ", " << y << ")");
                Painted one = copied({{x, y}}), right = copied({{x + pic.w, y}}),
                        below = copied({{x, y + pic.h}});
                EXPECT_TRUE(one.whole && right.whole && below.whole);
                EXPECT_EQ(one.left, nearest(x * scale));
                EXPECT_EQ(one.top, nearest(y * scale));
                EXPECT_EQ(one.right, nearest((x + pic.w) * scale));
                EXPECT_EQ(one.bottom, nearest((y + pic.h) * scale));
                EXPECT_EQ(right.left, one.right) << "the copy to the right";
                EXPECT_EQ(below.top, one.bottom) << "the copy below";
                Painted both = copied({{x, y}, {x + pic.w, y}});
                EXPECT_TRUE(both.whole) << "a column left unpainted between them";
                EXPECT_EQ(both.right, right.right);
            }
            free_picture(img); // with what the scaler made of it
        }
    }
}

} // namespace
