// The drawing primitives on small fixtures: where a scaled picture lands, clipping at every
// edge (a picture in a clear frame too), smoothing (a checkerboard made smaller is its average, a
// picture made larger is filtered between pixels), the shadow's ellipse and darkening, and the
// text's black twin.

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "scene/draw.h"

namespace {

constexpr Uint32 BLUE = 0xff0000ff, ORANGE = 0xffff8000;

SDL_Surface* canvas(int w, int h, Uint32 fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, fill);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

Uint32& at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// the box of pixels that differ from `ground`: left, top, right, bottom (exclusive)
SDL_Rect changed(SDL_Surface* s, Uint32 ground) {
    int l = s->w, t = s->h, r = -1, b = -1;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            if (at(s, x, y) != ground)
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    return r < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{l, t, r - l + 1, b - t + 1};
}

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(DrawObj, StandsOnItsBottomCentreAtEveryScale) {
    struct {
        int w, h;
        double x, y, sc;
        SDL_Rect box;
    } cases[] = {
        {100, 60, 200, 300, 1, {150, 240, 100, 60}},   // its own size
        {100, 60, 200, 300, 0.5, {175, 270, 50, 30}},  // 50 by 30 from (x - 25, y - 30)
        {100, 60, 200.5, 300, 1, {151, 240, 100, 60}}, // a half pixel rounds up
        {101, 60, 200, 300, 1, {150, 240, 101, 60}},   // odd width: x - 50.5 rounds up to 150
        {100, 60, 200, 300, 1.5, {125, 210, 150, 90}}, // larger
        {28, 38, 200, 300, 0.0125, {200, 299, 1, 1}},  // never smaller than a pixel
    };
    for (auto c : cases) {
        SDL_Surface* img = canvas(c.w, c.h, ORANGE);
        SDL_Surface* bg  = canvas(400, 400, BLUE);
        draw_obj(bg, img, c.x, c.y, c.sc);
        EXPECT_TRUE(same(changed(bg, BLUE), c.box)) << c.w << "x" << c.h << " at " << c.sc;
        EXPECT_EQ(at(bg, c.box.x, c.box.y + c.box.h - 1), ORANGE); // solid stays solid
        SDL_FreeSurface(bg);
        free_picture(img);
    }
}

TEST(DrawObj, ClipsAtEveryEdgeAndSkipsWhatLiesOutside) {
    struct {
        double x, y;
        int pixels;
    } cases[] = {
        {0, 30, 10 * 20},   // half beyond the left edge
        {100, 30, 10 * 20}, // half beyond the right edge
        {50, 10, 20 * 10},  // half above the top
        {50, 110, 20 * 10}, // half below the bottom
        {-20, 30, 0},       // wholly left
        {130, 30, 0},       // wholly right
        {50, -5, 0},        // wholly above
        {50, 200, 0},       // wholly below
        {0, 10, 10 * 10},   // a corner
    };
    SDL_Surface* img = canvas(20, 20, ORANGE);
    for (auto c : cases) {
        SDL_Surface* bg = canvas(100, 100, BLUE);
        draw_obj(bg, img, c.x, c.y, 1);
        int n = 0;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 100; x++)
                n += at(bg, x, y) == ORANGE;
        EXPECT_EQ(n, c.pixels) << c.x << "," << c.y;
        SDL_FreeSurface(bg);
    }
    free_picture(img);
}

// A picture whose pixels lie far from its left and top edges (a square in a clear frame), cut
// by each edge of a small screen at several scales: every pixel as on a larger screen around
// it, and the square where it stands. The rows filtered for it start at the square's columns,
// not the picture's first.
TEST(DrawObj, APictureInAClearFrameCutByTheEdgesLaysWhatALargerScreenShows) {
    constexpr int W = 64, H = 48, SQ_X = 40, SQ_Y = 16, SQ = 16, AROUND = 100;
    SDL_Surface* img = canvas(W, H, 0);
    SDL_Rect square  = {SQ_X, SQ_Y, SQ, SQ};
    SDL_FillRect(img, &square, ORANGE);
    struct {
        double x, y;
    } places[] = {
        {40, 60}, {-10, 60}, {85, 60}, // whole, cut by the left edge, by the right edge
        {40, 10}, {40, 130},           // by the top, by the bottom
        {-5, 5},                       // by a corner
    };
    for (bool kept : {true, false}) // scaled into the kept pool and laid from it, or drawn afresh
        for (double sc : {0.75, 1.0, 1.5, 2.5})
            for (auto p : places) {
                kept_pictures_off  = !kept;
                SDL_Surface* small = canvas(100, 100, BLUE);
                SDL_Surface* large = canvas(100 + 2 * AROUND, 100 + 2 * AROUND, BLUE);
                draw_obj(small, img, p.x, p.y, sc);
                draw_obj(large, img, p.x + AROUND, p.y + AROUND, sc);
                kept_pictures_off = false;
                int differ        = 0;
                for (int y = 0; y < 100; y++)
                    for (int x = 0; x < 100; x++)
                        differ += at(small, x, y) != at(large, x + AROUND, y + AROUND);
                EXPECT_EQ(differ, 0)
                    << "at " << p.x << "," << p.y << " scale " << sc << " kept " << kept;
                int w = scaled_size(W, sc), h = scaled_size(H, sc);
                double left = p.x + AROUND - w / 2.0, top = p.y + AROUND - h;
                EXPECT_EQ(
                    at(large, int(left + (SQ_X + SQ / 2) * sc), int(top + (SQ_Y + SQ / 2) * sc)),
                    ORANGE)
                    << "the square's middle, at " << p.x << "," << p.y << " scale " << sc
                    << " kept " << kept;
                SDL_FreeSurface(small);
                SDL_FreeSurface(large);
            }
    free_picture(img);
}

// a checkerboard of single pixels made smaller shows its average everywhere: no pixel picks
// one square's colour, so a far picture cannot sparkle from frame to frame
TEST(DrawObj, ACheckerboardMadeSmallerIsItsAverage) {
    struct {
        Uint32 light, dark;
        double expect; // the grey the average lays over black
    } boards[] = {
        {0xffffffff, 0xff000000, 127.5}, // white and black squares
        {0xffffffff, 0x00000000, 127.5}, // white and clear squares: half opaque white
    };
    for (auto b : boards)
        for (double sc : {0.5, 0.25, 0.1, 0.0125}) {
            SDL_Surface* img = canvas(64, 64, 0);
            SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_NONE);
            for (int y = 0; y < 64; y++)
                for (int x = 0; x < 64; x++)
                    at(img, x, y) = (x + y) % 2 ? b.light : b.dark;
            SDL_Surface* bg = canvas(100, 100, 0xff000000);
            draw_obj(bg, img, 50, 90, sc);
            int w = scaled_size(64, sc);
            for (int y = 90 - w; y < 90; y++)
                for (int x = 50 - w / 2; x < 50 - w / 2 + w; x++)
                    EXPECT_NEAR(int(at(bg, x, y) & 255), b.expect, 2)
                        << sc << " at " << x << "," << y;
            SDL_FreeSurface(bg);
            free_picture(img);
        }
}

// a picture made larger is filtered between its pixels: black beside white becomes a ramp
TEST(DrawObj, APictureMadeLargerIsFilteredBetweenPixels) {
    SDL_Surface* img = canvas(2, 1, 0xff000000);
    at(img, 1, 0)    = 0xffffffff;
    SDL_Surface* bg  = canvas(40, 20, BLUE);
    draw_obj(bg, img, 20, 15, 10); // 20 by 10 from (10, 5)
    int last = -1, steps = 0;
    for (int x = 10; x < 30; x++) {
        int v = at(bg, x, 10) & 255;
        EXPECT_GE(v, last) << x;
        steps += v > last && last >= 0;
        last = v;
    }
    EXPECT_EQ(at(bg, 10, 10) & 255, 0u); // the ends keep their colours
    EXPECT_EQ(at(bg, 29, 10) & 255, 255u);
    EXPECT_GE(steps, 8); // many shades between, not a hard edge
    SDL_FreeSurface(bg);
    free_picture(img);
}

TEST(DrawShadow, DarkensExactlyTheInscribedEllipse) {
    SDL_Surface* bg = canvas(800, 600, 0xffc8643c); // (200, 100, 60)
    draw_shadow(bg, 400, 300, 100);
    SDL_Rect box = changed(bg, 0xffc8643c);
    EXPECT_TRUE(same(box, {350, 275, 100, 25})); // x 350 to 450, y 275 to 300
    EXPECT_EQ(at(bg, 400, 287),
              0xff000000u | (200 * 127 / 255) << 16 | (100 * 127 / 255) << 8 | (60 * 127 / 255));
    for (auto [x, y] : {std::pair{350, 275}, {449, 275}, {350, 299}, {449, 299}})
        EXPECT_EQ(at(bg, x, y), 0xffc8643cu) << "corner " << x << "," << y;
    EXPECT_NE(at(bg, 351, 287), 0xffc8643cu); // the ends of the long axis are inside
    SDL_FreeSurface(bg);

    SDL_Surface* none = canvas(100, 100, 0xffc8643c);
    draw_shadow(none, 50, 50, 0); // the hovering kind has no shadow
    EXPECT_EQ(changed(none, 0xffc8643c).w, 0);
    SDL_FreeSurface(none);
}

TEST(DrawText, CentredWithItsBlackTwinTwoPixelsRightAndDown) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont("font/freesansbold.ttf", 36);
    ASSERT_NE(font, nullptr);
    SDL_Surface* bg = canvas(800, 600, BLUE);
    draw_text(bg, "Tolvo", 400, 320, WHITE, font);
    SDL_Rect white{800, 600, 0, 0}, black{800, 600, 0, 0};
    int wr = -1, wb = -1, br = -1, bb = -1;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            Uint32 c = at(bg, x, y);
            if (c == 0xffffffff)
                white.x = std::min(white.x, x), white.y = std::min(white.y, y),
                wr = std::max(wr, x), wb = std::max(wb, y);
            if (c == 0xff000000)
                black.x = std::min(black.x, x), black.y = std::min(black.y, y),
                br = std::max(br, x), bb = std::max(bb, y);
        }
    EXPECT_EQ(br - wr, 2); // the twin's right and bottom edges stick out by 2
    EXPECT_EQ(bb - wb, 2);
    int w, h;
    TTF_SizeUTF8(font, "Tolvo", &w, &h);
    EXPECT_NEAR((white.x + wr + 1) / 2.0, 400, w / 4.0); // the white glyphs sit about the centre
    EXPECT_NEAR((white.y + wb + 1) / 2.0, 320, h / 4.0);
    SDL_FreeSurface(bg);
    TTF_CloseFont(font);
}

} // namespace
