// The picture files and the text face: each decodes, has the size and transparency the game
// relies on, the background wraps without a seam and every car sprite stands on its bottom edge.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assets/files.h"

namespace {

// a decoded picture as 8-bit RGBA rows, whatever its file format
struct Picture {
    int w = 0, h = 0;
    bool has_alpha = false;
    std::vector<Uint8> px; // r, g, b, a

    const Uint8* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

Picture load(const std::string& path) {
    Picture p;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        ADD_FAILURE() << path << ": " << IMG_GetError();
        return p;
    }
    p.has_alpha    = s->format->Amask != 0 || s->format->palette;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    p.w            = c->w;
    p.h            = c->h;
    p.px.resize(size_t(p.w) * p.h * 4);
    for (int y = 0; y < p.h; y++)
        std::copy_n(static_cast<Uint8*>(c->pixels) + y * c->pitch, p.w * 4,
                    &p.px[size_t(y) * p.w * 4]);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return p;
}

struct PictureCase {
    const char* path;
    int min_w, max_w, min_h, max_h;
    bool opaque;    // no transparent pixel at all
    bool clear_top; // the two top corners are fully transparent
};

const PictureCase PICTURES[] = {
    {TITLE_FILE, 300, 560, 80, 170, false, true},
    {BG_FILE, 800, 800, 640, 1000, true, false}, // reaches the screen bottom at the highest horizon
    {SEA_FILE, 780, 840, 360, 1000, false, false},
    {MAKU_FILE, 800, 800, 600, 600, true, false},
    {OBJ_FILES[1], 40, 600, 40, 600, false, true},
    {OBJ_FILES[2], 8, 200, 16, 200, false, true},
    {OBJ_FILES[3], 8, 200, 16, 200, false, true},
    {OBJ_FILES[4], 40, 400, 30, 400, false, true},
    {OBJ_FILES[6], 40, 600, 40, 600, false, true},
    {OBJ_FILES[7], 40, 600, 40, 600, false, true},
    {OBJ_FILES[8], 40, 600, 40, 600, false, true},
    {OBJ_FILES[9], 40, 600, 40, 600, false, true},
};

TEST(Pictures, EachDecodesWithItsSizeAndTransparency) {
    for (const PictureCase& c : PICTURES) {
        SCOPED_TRACE(c.path);
        Picture p = load(c.path);
        EXPECT_GE(p.w, c.min_w);
        EXPECT_LE(p.w, c.max_w);
        EXPECT_GE(p.h, c.min_h);
        EXPECT_LE(p.h, c.max_h);
        if (p.w == 0) continue;
        int transparent = 0;
        for (size_t i = 3; i < p.px.size(); i += 4)
            transparent += p.px[i] < 255;
        if (c.opaque) {
            EXPECT_EQ(transparent, 0);
        } else {
            EXPECT_TRUE(p.has_alpha);
            EXPECT_GT(transparent, 0);
        }
        if (c.clear_top) {
            EXPECT_EQ(p.alpha(0, 0), 0);
            EXPECT_EQ(p.alpha(p.w - 1, 0), 0);
        }
    }
}

// the standing pictures rest on their bottom edge: something opaque in the last row
TEST(Pictures, StandingPicturesTouchTheirBottomEdge) {
    std::vector<std::string> paths = {OBJ_FILES[1], OBJ_FILES[2], OBJ_FILES[3], OBJ_FILES[4],
                                      OBJ_FILES[6], OBJ_FILES[7], OBJ_FILES[8], OBJ_FILES[9]};
    for (int e = 0; e < CAR_IMAGES; e++)
        paths.push_back(car_file(e));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Picture p = load(path);
        int best  = 0;
        for (int x = 0; x < p.w; x++)
            best = std::max(best, p.alpha(x, p.h - 1));
        EXPECT_GE(best, 200);
    }
}

TEST(Pictures, CarSpritesFitTheSelectBoxWithClearCorners) {
    for (int e = 0; e < CAR_IMAGES; e++) {
        SCOPED_TRACE(car_file(e));
        Picture p = load(car_file(e));
        ASSERT_GT(p.w, 0);
        EXPECT_LE(p.w, 200);
        EXPECT_LE(p.h, 100);
        EXPECT_EQ(p.alpha(0, 0), 0);
        EXPECT_EQ(p.alpha(p.w - 1, 0), 0);
    }
}

// steering frames turn the car: at full lock either way it shows its side as well as its back,
// so it is wider than when it faces straight ahead
TEST(Pictures, SteeringFramesWidenWithTheYaw) {
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        std::vector<int> widths;
        for (int f = 0; f < CAR_FRAMES; f++) {
            Picture p = load(car_file(kind * CAR_FRAMES + f));
            int lo = p.w, hi = -1;
            for (int y = 0; y < p.h; y++)
                for (int x = 0; x < p.w; x++)
                    if (p.alpha(x, y) > 0) lo = std::min(lo, x), hi = std::max(hi, x);
            widths.push_back(hi - lo + 1);
        }
        SCOPED_TRACE(kind);
        EXPECT_LT(widths[3], widths[0]);
        EXPECT_LT(widths[3], widths[6]);
    }
}

// the two copies of the background meet without a visible step: the colour change from the
// last column to the first is no larger than the usual change between neighbouring columns
TEST(Pictures, BackgroundWrapsWithoutASeam) {
    Picture p = load(BG_FILE);
    ASSERT_EQ(p.w, 800);
    auto column_step = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < p.h; y++)
            for (int ch = 0; ch < 3; ch++)
                sum += std::abs(p.at(a, y)[ch] - p.at(b, y)[ch]);
        return sum / p.h;
    };
    std::vector<double> steps;
    for (int x = 0; x + 1 < p.w; x++)
        steps.push_back(column_step(x, x + 1));
    std::sort(steps.begin(), steps.end());
    double usual = steps[steps.size() * 9 / 10];
    EXPECT_LE(column_step(p.w - 1, 0), usual + 1.0);
}

TEST(Font, OpensAtEveryNominalSize) {
    ASSERT_EQ(TTF_Init(), 0);
    for (int size : {40, 50, 120}) {
        TTF_Font* f = TTF_OpenFont(FONT_FILE, size);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(f, "Tolvo Racer", &w, &h), 0);
        EXPECT_GT(w, 0);
        TTF_CloseFont(f);
    }
    TTF_Quit();
}

} // namespace
