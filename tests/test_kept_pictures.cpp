// Scaled pictures kept from frame to frame lay exactly the pixels a fresh scaling lays: random
// opaque, see-through and mostly clear pictures, from a dot to enlargements, placed across every
// screen edge, under a cover map, on the game's ARGB screen and a window's XRGB, with the wide
// loops and without, each drawn fresh, as a miss, as a hit and after the store is cleared. A
// picture freed and another made in its place never gets the first one's pixels; changing the
// pixel loops empties the store; every size the game draws its sprites at can be kept; a scene
// drawn again and again from kept pixels allocates nothing; and a frame keeps no more than its
// own share of new pixels, however many frames before it kept none.

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "allocated.h"
#include "game/random.h"
#include "game_fixture.h"
#include "kept/race_state.h"
#include "random_picture.h"
#include "render/board.h"
#include "render/cover.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "render/wide.h"

namespace {

constexpr int SCREEN_W = 800, SCREEN_H = 600;

// a cover map on which a later drawing (op 3) covers bands and blocks of the screen, so that
// drawing op 2 skips them
void cover_some(std::mt19937& rng) {
    begin_marking(SCREEN_W, SCREEN_H);
    std::uniform_int_distribution<int> x(-20, SCREEN_W), len(1, 120);
    for (int y = 0; y < SCREEN_H; y++)
        for (int k = 0; k < 3; k++) {
            int a = std::max(x(rng), 0), b = std::min(a + len(rng), SCREEN_W);
            if (y % 7 != 0) mark_covered(y, a, b, 3);
        }
    begin_drawing();
}

struct Case {
    int w, h;
    Opacity kind;
    double scale;
    int left, top;
};

constexpr Case CASES[] = {
    {64, 48, ALL_OPAQUE, 3.3, 100, 100},      // larger: every pixel filtered between source pixels
    {64, 48, ANY_OPACITY, 2.6, -60, 520},     // larger, over the left and bottom edges
    {300, 200, MOSTLY_CLEAR, 0.37, 700, -30}, // smaller, from a halving, over the right and top
    {300, 200, ANY_OPACITY, 0.9, 340, 250},   // a little smaller, from the picture itself
    {120, 80, MOSTLY_CLEAR, 1.0, -40, -40},   // its own size, over a corner
    {512, 300, ALL_OPAQUE, 0.05, 400, 300},   // a far dot
    {1, 1, ALL_OPAQUE, 7.0, 10, 590},         // a single pixel made larger
    {64, 200, MOSTLY_CLEAR, 2.2, 700, 200},   // tall, over the right edge
    {200, 64, ANY_OPACITY, 2.4, 200, 40},     // 480 wide: the widest kept
    {200, 64, MOSTLY_CLEAR, 2.6, 120, 40},    // 520 wide: never kept, drawn anew
};

TEST(KeptPictures, LayTheSamePixelsAsAFreshScaling) {
    std::mt19937 rng(23);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (bool wide : {true, false})
            for (int op : {0, 2})
                for (const Case& c : CASES) {
                    SCOPED_TRACE(testing::Message()
                                 << c.w << "x" << c.h << " at " << c.scale
                                 << (wide ? " wide" : " narrow") << " op " << op
                                 << (format == SDL_PIXELFORMAT_RGB888 ? " XRGB" : ""));
                    wide_loops_off      = !wide;
                    SDL_Surface* img    = random_picture(c.w, c.h, c.kind, rng);
                    SDL_Surface* screen = random_screen(format, rng);
                    if (op != 0) cover_some(rng);
                    int w2 = scaled_size(c.w, c.scale), h2 = scaled_size(c.h, c.scale);
                    // fresh, a miss, a hit, and a miss again after clearing
                    SDL_Surface* drawn[4];
                    KeptStats before = kept_stats;
                    for (int k = 0; k < 4; k++) {
                        drawn[k]          = SDL_DuplicateSurface(screen);
                        kept_pictures_off = k == 0;
                        if (k == 3) clear_kept();
                        begin_kept_frame();
                        draw_scaled(drawn[k], img, c.left, c.top, w2, h2, op);
                    }
                    kept_pictures_off = false;
                    end_drawing();
                    bool keepable = kept_admissible(w2, h2);
                    EXPECT_EQ(kept_stats.kept - before.kept, keepable ? 2 : 0);
                    EXPECT_EQ(kept_stats.hits - before.hits, keepable ? 1 : 0);
                    const char* way[] = {"fresh", "a miss", "a hit", "after clearing"};
                    for (int k = 1; k < 4; k++) {
                        int at = first_difference(drawn[0], drawn[k]);
                        EXPECT_EQ(at, -1) << way[k] << " differs first at (" << at % SCREEN_W
                                          << ", " << at / SCREEN_W << ")";
                    }
                    EXPECT_TRUE(op != 0 || first_difference(drawn[0], screen) != -1)
                        << "nothing drawn";
                    for (SDL_Surface* s : drawn)
                        SDL_FreeSurface(s);
                    SDL_FreeSurface(screen);
                    free_picture(img);
                }
    wide_loops_off = false;
}

// a picture freed gives back its pages, and another made, often at the same address, shows its
// own pixels
TEST(KeptPictures, APictureMadeAfterAnotherIsFreedIsNeverGivenItsPixels) {
    std::mt19937 rng(3);
    SDL_Surface* screen = random_screen(SDL_PIXELFORMAT_ARGB8888, rng);
    for (int round = 0; round < 8; round++) {
        SDL_Surface* old = random_picture(90, 60, ANY_OPACITY, rng);
        int free_pages   = kept_store().free_pages;
        begin_kept_frame();
        draw_scaled(screen, old, 10, 10, 45, 30);
        EXPECT_LT(kept_store().free_pages, free_pages);
        free_picture(old);
        EXPECT_EQ(kept_store().free_pages, free_pages) << "freeing it gives its pages back";
        SDL_Surface* img   = random_picture(90, 60, ANY_OPACITY, rng);
        SDL_Surface* fresh = SDL_DuplicateSurface(screen);
        SDL_Surface* kept  = SDL_DuplicateSurface(screen);
        kept_pictures_off  = true;
        draw_scaled(fresh, img, 10, 10, 45, 30);
        kept_pictures_off = false;
        begin_kept_frame();
        draw_scaled(kept, img, 10, 10, 45, 30);
        EXPECT_EQ(first_difference(fresh, kept), -1) << "round " << round;
        SDL_FreeSurface(fresh);
        SDL_FreeSurface(kept);
        free_picture(img);
    }
    SDL_FreeSurface(screen);
}

TEST(KeptPictures, ChangingThePixelLoopsEmptiesTheStore) {
    wide_loops_off = false;
    if (!wide_loops()) GTEST_SKIP() << "no wide loops on this processor: nothing to change";
    std::mt19937 rng(4);
    SDL_Surface* screen = random_screen(SDL_PIXELFORMAT_ARGB8888, rng);
    SDL_Surface* img    = random_picture(90, 60, ANY_OPACITY, rng);
    begin_kept_frame();
    draw_scaled(screen, img, 10, 10, 45, 30);
    EXPECT_NE(kept_store().free_pages, KEPT_PAGES);
    wide_loops_off = true;
    EXPECT_EQ(kept_store().free_pages, KEPT_PAGES);
    wide_loops_off = false;
    free_picture(img);
    SDL_FreeSurface(screen);
}

// every size the game scales a sprite to, on every view board, by the scales scenery.cpp uses
TEST(KeptPictures, EverySizeTheGameDrawsASpriteAtCanBeKept) {
    prepare_game();
    struct Sprites {
        const char* what;
        SDL_Surface* const* imgs;
        int n;
        double extra; // added to the scale
        double by;    // times the board's size against the nearest
        int beyond;   // drawn on the boards after this one
    };
    const Sprites SPRITES[] = {
        {"guard rails and the boat", img_obj + 2, 3, 0, 1.5, 0},
        {"cliffs", img_obj + 5, 5, 0.05, 1.5, BOARD / 3},
        {"cars", img_car, CAR_IMAGES, 0.05, 1, 0},
    };
    for (const Sprites& s : SPRITES)
        for (int k = 0; k < s.n; k++)
            for (int i = s.beyond + 1; i < BOARD; i++) {
                double sc = s.extra + s.by * BOARD_W[i] / BOARD_W[0];
                int w = scaled_size(s.imgs[k]->w, sc), h = scaled_size(s.imgs[k]->h, sc);
                ASSERT_TRUE(kept_admissible(w, h))
                    << s.what << " " << k << " on board " << i << ": " << w << "x" << h;
            }
}

// the busiest scene of the course: every rival in sight, standing in the countdown
std::string busiest_scene() {
    seed_random(1);
    prepare_game();
    idx = COUNTDOWN, tmr = 0, car_x[0] = 400, car_y[0] = 240, car_spd[0] = 0;
    for (int c = 1; c < CAR; c++)
        car_y[c] = 240 + 4 * c, car_x[c] = 80 + (c * 97) % 640;
    return take_race_state();
}

// the busiest scene drawn again and again: all from kept pixels, nothing allocated
TEST(KeptPictures, AnotherFrameFromKeptPixelsAllocatesNothing) {
    std::string scene = busiest_scene();
    Screen screen;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    clear_kept();
    KeptStats cold = kept_stats;
    restore_race_state(scene);
    run_frame(screen.s, keys); // the first frame keeps no more than its share, the rest next time
    EXPECT_GT(kept_stats.passed, cold.passed);
    EXPECT_LE(kept_stats.filled - cold.filled, FILL_PIXELS_A_FRAME + MAX_ROW_PX * MAX_ROW_PX);
    for (int f = 0; f < 20; f++) { // enough frames to keep all of it
        restore_race_state(scene);
        run_frame(screen.s, keys);
    }
    KeptStats before = kept_stats;
    size_t bytes     = allocated();
    for (int f = 0; f < 1000; f++) {
        restore_race_state(scene);
        run_frame(screen.s, keys);
    }
    EXPECT_EQ(allocated(), bytes);
    EXPECT_EQ(kept_stats.kept, before.kept);
    EXPECT_EQ(kept_stats.passed, before.passed);
    EXPECT_GE(kept_stats.hits - before.hits, 1000 * 30); // the rivals alone
}

// Frames that keep nothing save no budget for a later one: after a few hundred frames of a scene
// already kept, the store cleared, the next frame keeps what a first frame keeps, a frame's
// share, and leaves the rest to the frames after it.
TEST(KeptPictures, AFrameKeepsAFramesShareHoweverLongNothingWasKept) {
    std::string scene = busiest_scene();
    Screen screen;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    auto filled_by_a_frame        = [&] {
        long long before = kept_stats.filled;
        restore_race_state(scene);
        run_frame(screen.s, keys);
        return kept_stats.filled - before;
    };
    clear_kept();
    long long first = filled_by_a_frame(), whole = first;
    for (int f = 0; f < 300; f++)
        whole += filled_by_a_frame();
    ASSERT_EQ(filled_by_a_frame(), 0) << "the scene is kept whole";
    clear_kept();
    long long next = filled_by_a_frame();
    EXPECT_LT(first, whole) << "the scene takes more than a frame's share, or this shows nothing";
    for (long long frame : {first, next}) // the last picture let in may pass the share
        EXPECT_LE(frame, FILL_PIXELS_A_FRAME + MAX_ROW_PX * MAX_ROW_PX);
    EXPECT_EQ(next, first) << "of " << whole << " pixels the scene keeps in all";
}

} // namespace
