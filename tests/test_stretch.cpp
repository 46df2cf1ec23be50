// The smooth scaling of the game's frame to a screen: every byte of every pixel within 2 of an
// exact bilinear filter and equal to that filter in the whole numbers the scaler promises (weights
// in 256ths, each step rounded), up and down and to odd sizes; the corners (scaling up) and a
// picture of one colour kept exactly; nothing outside the place touched; and a second call on a
// redrawn source showing the new pixels, not rows kept from the first.

#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "platform/window/stretch.h"

namespace {

Uint8 byte_at(const SDL_Surface* s, int x, int y, int c) {
    return static_cast<const Uint8*>(s->pixels)[size_t(y) * s->pitch + size_t(x) * 4 + c];
}

// pixel i of `to` placed among `from` source pixels, centre on centre: between source pixels at
// and at + 1, `frac` of the way
void place_among(int i, int from, int to, int& at, double& frac) {
    double p = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
    at       = std::min(int(p), from - 2);
    frac     = p - at;
}

// the exact filter, in real numbers: pixel (x, y)'s centre placed among the source's centres
double exact(const SDL_Surface* src, int w, int h, int x, int y, int c) {
    int x0, y0;
    double fx, fy;
    place_among(x, src->w, w, x0, fx);
    place_among(y, src->h, h, y0, fy);
    auto row = [&](int sy) {
        return (1 - fx) * byte_at(src, x0, sy, c) + fx * byte_at(src, x0 + 1, sy, c);
    };
    return (1 - fy) * row(y0) + fy * row(y0 + 1);
}

// The filter in the whole numbers the scaler promises: each place's fraction as a weight in
// 256ths, rounded; the two source rows scaled across, each byte rounded; then the row between
// them, rounded again.
int promised(const SDL_Surface* src, int w, int h, int x, int y, int c) {
    int x0, y0;
    double fx, fy;
    place_among(x, src->w, w, x0, fx);
    place_among(y, src->h, h, y0, fy);
    int wx = int(fx * 256 + 0.5), wy = int(fy * 256 + 0.5);
    auto row = [&](int sy) {
        return (byte_at(src, x0, sy, c) * (256 - wx) + byte_at(src, x0 + 1, sy, c) * wx + 128) >> 8;
    };
    return (row(y0) * (256 - wy) + row(y0 + 1) * wy + 128) >> 8;
}

void fill_noise(SDL_Surface* s, uint32_t seed) {
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            seed = seed * 1664525u + 1013904223u;
            reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = seed;
        }
}

constexpr uint32_t UNTOUCHED = 0x5a5a5a5a;

// scales `src` into a surface with a margin of 3 pixels around the place and checks it all
void expect_scaled(const SDL_Surface* src, int w, int h, Stretcher& st, const std::string& what) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w + 6, h + 6, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(dst, nullptr);
    SDL_FillRect(dst, nullptr, UNTOUCHED);
    SDL_Rect place = {3, 3, w, h};
    stretch(src, dst, place, st);
    double worst = 0;
    int unlike   = 0; // bytes other than promised
    std::string first_unlike;
    for (int y = 0; y < dst->h; y++)
        for (int x = 0; x < dst->w; x++) {
            bool inside = x >= 3 && x < 3 + w && y >= 3 && y < 3 + h;
            for (int c = 0; c < 4; c++) {
                int got = byte_at(dst, x, y, c);
                if (!inside) {
                    ASSERT_EQ(got, 0x5a)
                        << what << ": touched outside the place at " << x << "," << y;
                    continue;
                }
                double want = exact(src, w, h, x - 3, y - 3, c);
                worst       = std::max(worst, std::abs(got - want));
                int rounded = promised(src, w, h, x - 3, y - 3, c);
                if (got != rounded && unlike++ == 0)
                    first_unlike = std::to_string(x - 3) + "," + std::to_string(y - 3) + " byte " +
                                   std::to_string(c) + ": " + std::to_string(got) + ", not " +
                                   std::to_string(rounded);
            }
        }
    EXPECT_EQ(unlike, 0) << what << ": bytes not rounded as promised, the first at "
                         << first_unlike;
    // a 512th of a pixel off at most in each direction, each step rounded: at most half a level
    // for each of the four
    EXPECT_LE(worst, 2) << what << ": the largest difference from the exact filter";
    int last_x = src->w - 1, last_y = src->h - 1;
    for (int c = 0; c < 4 && w >= src->w && h >= src->h; c++) { // scaled up: corners kept
        EXPECT_EQ(byte_at(dst, 3, 3, c), byte_at(src, 0, 0, c)) << what << ": top-left";
        EXPECT_EQ(byte_at(dst, 2 + w, 2 + h, c), byte_at(src, last_x, last_y, c))
            << what << ": bottom-right";
    }
    SDL_FreeSurface(dst);
}

TEST(Stretch, EveryPixelIsTheBilinearFilterOfTheSource) {
    struct {
        int from_w, from_h, to_w, to_h;
    } cases[] = {
        {800, 600, 1024, 768},  // full screen on a 4:3 screen
        {800, 600, 1440, 1080}, // on a 1920x1080 screen
        {800, 600, 1001, 751},  // sizes that share nothing
        {800, 600, 640, 480},   // smaller
        {3, 2, 7, 5},           // tiny
        {2, 2, 2, 2},           // the same size
    };
    for (auto c : cases) {
        std::string what = std::to_string(c.from_w) + "x" + std::to_string(c.from_h) + " to " +
                           std::to_string(c.to_w) + "x" + std::to_string(c.to_h);
        SDL_Surface* src =
            SDL_CreateRGBSurfaceWithFormat(0, c.from_w, c.from_h, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(src, nullptr);
        Stretcher st;
        fill_noise(src, 1);
        expect_scaled(src, c.to_w, c.to_h, st, what);
        // redrawn: the same stretcher shows the new picture, not rows it scaled before
        fill_noise(src, 2);
        expect_scaled(src, c.to_w, c.to_h, st, what + ", redrawn");
        SDL_FreeSurface(src);
    }
}

TEST(Stretch, APictureOfOneColourStaysThatColour) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 1440, 1080, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(src && dst);
    constexpr uint32_t SKY = 0xff64b4d2;
    SDL_FillRect(src, nullptr, SKY);
    Stretcher st;
    stretch(src, dst, {0, 0, 1440, 1080}, st);
    int other = 0;
    for (int y = 0; y < dst->h; y++)
        for (int x = 0; x < dst->w; x++)
            other += reinterpret_cast<uint32_t*>(static_cast<Uint8*>(dst->pixels) +
                                                 y * dst->pitch)[x] != SKY;
    EXPECT_EQ(other, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

} // namespace
