// Scaled pictures kept from frame to frame lay exactly the pixels a fresh scaling lays: random
// opaque, see-through and mostly clear pictures, from a dot to enlargements, placed across every
// screen edge, under a cover map, on the game's ARGB screen and a window's XRGB, with the wide
// loops and without, each drawn fresh, as a miss, as a hit and after the store is cleared. A
// picture freed and another made in its place never gets the first one's pixels; changing the
// pixel loops empties the store; every size the game draws its sprites at can be kept; a scene
// drawn again and again from kept pixels allocates nothing; and a frame keeps no more than its
// own share of new pixels, however many frames before it kept none. On a screen drawn at a
// scale, pictures too big to keep whole are kept in tiles that lay the same pixels, and the
// pool and a frame's share grow with the scale within their bounds.

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "allocated.h"
#include "game_fixture.h"
#include "kept/race_state.h"
#include "random_picture.h"
#include "render/board.h"
#include "render/cover.h"
#include "render/kept_pictures.h"
#include "render/pixels.h"
#include "render/scaler.h"
#include "render/view.h"
#include "render/wide.h"
#include "state/random.h"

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

// A screen w by h of random pixels, drawn at its scale (the sharp picture's view), and every
// pixel of two of them compared: the first that differs, or -1.
SDL_Surface* random_sharp_screen(int w, int h, std::mt19937& rng) {
    SDL_Surface* s =
        as_screen(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    std::uniform_int_distribution<Uint32> any;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pixel_row(s, y)[x] = any(rng);
    return s;
}

long first_difference_of(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (pixel_row(a, y)[x] != pixel_row(b, y)[x]) return long(y) * a->w + x;
    return -1;
}

struct TiledCase {
    int w, h;
    Opacity kind;
    double scale; // of the picture, on the screen's pixels
    int left, top;
    int screen_w; // 1080 rows high
};

constexpr TiledCase TILED[] = {
    {800, 760, ALL_OPAQUE, 1.8, 0, -360, 1440},     // the background's size, over the top edge
    {800, 400, MOSTLY_CLEAR, 1.8, -200, 350, 1920}, // the sea's, over the left and bottom edges
    {300, 200, ANY_OPACITY, 3.1, 700, 500, 1440},   // 930 by 620, over the right and bottom
    {120, 900, ANY_OPACITY, 1.2, 40, 10, 1440},     // 144 wide but too tall to keep whole
};

// On a screen drawn at a scale a picture too big to keep whole is kept tile by tile, the frame's
// share at a time: the first frames lay some tiles from kept pixels and draw the rest anew, later
// ones lay every tile kept, and each lays the pixels a fresh scaling lays, under a cover map too.
TEST(KeptPictures, TilesOfABigPictureLayTheSamePixelsAsAFreshScaling) {
    std::mt19937 rng(32);
    for (int op : {0, 2})
        for (const TiledCase& c : TILED) {
            SCOPED_TRACE(testing::Message()
                         << c.w << "x" << c.h << " at " << c.scale << " op " << op);
            SDL_Surface* img    = random_picture(c.w, c.h, c.kind, rng);
            SDL_Surface* screen = random_sharp_screen(c.screen_w, 1080, rng);
            double scale        = view_of(screen).scale;
            int w2 = scaled_size(c.w, c.scale), h2 = scaled_size(c.h, c.scale);
            ASSERT_FALSE(kept_admissible(w2, h2)) << "the case is to be kept in tiles";
            auto cover_part = [&] { // drawing op 3 covers a band and a block
                if (op == 0) return;
                begin_marking(screen->w, screen->h, view_of(screen));
                for (int y = 200; y < 1080; y++)
                    mark_covered(y, y < 700 ? 300 : 0, y < 700 ? 900 : 1440, 3);
                begin_drawing();
            };
            clear_kept();
            SDL_Surface* fresh = as_screen(SDL_DuplicateSurface(screen));
            kept_pictures_off  = true;
            cover_part();
            draw_scaled(fresh, img, c.left, c.top, w2, h2, op);
            kept_pictures_off = false;
            end_drawing();
            KeptStats before = kept_stats;
            for (int frame = 0; frame < 40; frame++) {
                SDL_Surface* drawn = as_screen(SDL_DuplicateSurface(screen));
                begin_kept_frame(scale);
                cover_part();
                draw_scaled(drawn, img, c.left, c.top, w2, h2, op);
                end_drawing();
                long at = first_difference_of(fresh, drawn);
                EXPECT_EQ(at, -1) << "frame " << frame << " differs first at (" << at % screen->w
                                  << ", " << at / screen->w << ")";
                SDL_FreeSurface(drawn);
                if (at != -1) break;
            }
            EXPECT_GT(kept_stats.kept - before.kept, 1) << "kept in more than one tile";
            EXPECT_GT(kept_stats.hits - before.hits, 0);
            KeptStats last     = kept_stats;
            SDL_Surface* drawn = as_screen(SDL_DuplicateSurface(screen));
            begin_kept_frame(scale);
            cover_part();
            draw_scaled(drawn, img, c.left, c.top, w2, h2, op);
            end_drawing();
            EXPECT_EQ(first_difference_of(fresh, drawn), -1) << "all laid from kept tiles";
            EXPECT_EQ(kept_stats.kept, last.kept);
            EXPECT_EQ(kept_stats.passed, last.passed) << "none drawn anew";
            EXPECT_TRUE(op != 0 || first_difference_of(fresh, screen) != -1) << "nothing drawn";
            for (SDL_Surface* s : {drawn, fresh, screen})
                SDL_FreeSurface(s);
            free_picture(img);
            EXPECT_EQ(kept_store().free_pages, kept_store().pages)
                << "freeing gives its tiles back";
        }
    begin_kept_frame();
}

// The pool and a frame's share of new pixels at the screens' scales: as before at the game's own
// size, growing with the scale's square, never past their bounds; the pool takes its size when
// a frame at that scale begins.
TEST(KeptPictures, ThePoolAndAFramesShareGrowWithTheScaleWithinTheirBounds) {
    struct Grown {
        double scale;
        int pages, fill;
    };
    constexpr Grown GROWN[] = {
        {1, KEPT_PAGES, FILL_PIXELS_A_FRAME},   {1.28, 26843, 107374},
        {1.5, MAX_KEPT_PAGES, MAX_FILL_PIXELS}, {1.8, MAX_KEPT_PAGES, MAX_FILL_PIXELS},
        {2.4, MAX_KEPT_PAGES, MAX_FILL_PIXELS}, {3.6, MAX_KEPT_PAGES, MAX_FILL_PIXELS},
        {7.2, MAX_KEPT_PAGES, MAX_FILL_PIXELS},
    };
    static_assert(MAX_KEPT_PAGES < NO_PAGE, "a page's number fits its link");
    static_assert(KEPT_TILE_W <= MAX_ROW_PX, "a tile's row fits on a page");
    static_assert(KEPT_TILE_H <= MAX_ENTRY_PAGES, "a tile's rows, one a page, fit an entry");
    for (const Grown& g : GROWN) {
        EXPECT_EQ(kept_pages_at(g.scale), g.pages) << g.scale;
        EXPECT_EQ(kept_fill_at(g.scale), g.fill) << g.scale;
        begin_kept_frame(g.scale);
        EXPECT_EQ(kept_store().pages, g.pages) << g.scale;
        EXPECT_EQ(kept_store().free_pages, g.pages) << "emptied when its size changes";
    }
    begin_kept_frame();
}

// Bounded beside the finest pictures, the pool takes no more pages at any scale, and the kept
// pictures of a fuller pool are forgotten, not laid from pages given back: the next frame is the
// frame drawn without keeping.
TEST(KeptPictures, ABoundedPoolForgetsWhatItKeptBeyondTheBound) {
    std::string scene = busiest_scene();
    prepare_sharp_game();
    Screen kept{SDL_PIXELFORMAT_ARGB8888, 2880, 2160}, fresh{SDL_PIXELFORMAT_ARGB8888, 2880, 2160};
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    clear_kept();
    for (int f = 0; f < 150 && kept_store().free_pages > 0; f++) { // filled past the bound
        restore_race_state(scene);
        car_x[0] = 200 + 3 * f, car_y[0] = 240 + f / 3.0;
        run_frame(kept.s, keys);
    }
    ASSERT_GT(kept_store().pages - kept_store().free_pages, BESIDE_FINEST_PAGES);
    limit_kept_pool(BESIDE_FINEST_PAGES);
    EXPECT_EQ(kept_pages_at(1), KEPT_PAGES);
    EXPECT_EQ(kept_pages_at(3.6), BESIDE_FINEST_PAGES);
    restore_race_state(scene);
    run_frame(kept.s, keys);
    EXPECT_EQ(kept_store().pages, BESIDE_FINEST_PAGES);
    kept_pictures_off = true;
    restore_race_state(scene);
    run_frame(fresh.s, keys);
    kept_pictures_off = false;
    EXPECT_EQ(first_difference_of(kept.s, fresh.s), -1);
    limit_kept_pool(MAX_KEPT_PAGES);
    EXPECT_EQ(kept_pages_at(3.6), MAX_KEPT_PAGES);
    begin_kept_frame();
}

// The busiest scene on a 2880x2160 screen, the player's car moving along: the pool stays within
// its bound and each frame keeps no more than its share (and the one tile or picture let in last);
// then standing still, laid from kept tiles, a frame allocates nothing.
TEST(KeptPictures, SharpFramesKeepWithinTheScalesBounds) {
    std::string scene = busiest_scene();
    prepare_sharp_game();
    Screen screen{SDL_PIXELFORMAT_ARGB8888, 2880, 2160};
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    clear_kept();
    int most_used = 0;
    for (int f = 0; f < 60; f++) {
        restore_race_state(scene);
        car_x[0] = 200 + 7 * f, car_y[0] = 240 + f / 3.0; // the view moves and turns
        long long filled = kept_stats.filled;
        run_frame(screen.s, keys);
        EXPECT_LE(kept_stats.filled - filled, kept_fill_at(3.6) + MAX_ROW_PX * MAX_ROW_PX) << f;
        most_used = std::max(most_used, kept_store().pages - kept_store().free_pages);
    }
    EXPECT_EQ(kept_store().pages, kept_pages_at(3.6));
    EXPECT_LE(most_used, kept_pages_at(3.6));
    EXPECT_GT(kept_stats.hits, 0);
    // standing still, once its tiles are kept, a frame allocates nothing
    for (int f = 0; f < 40; f++) {
        restore_race_state(scene);
        run_frame(screen.s, keys);
    }
    KeptStats before = kept_stats;
    size_t bytes     = allocated();
    for (int f = 0; f < 20; f++) {
        restore_race_state(scene);
        run_frame(screen.s, keys);
    }
    EXPECT_EQ(allocated(), bytes);
    EXPECT_EQ(kept_stats.kept, before.kept) << "all kept before";
}

} // namespace
