// Texts kept from frame to frame lay exactly the pixels a fresh rendering lays: the game's three
// faces, short and long texts, placed across every screen edge, on the game's ARGB screen and a
// window's XRGB, with the wide loops and without, each drawn fresh, as a miss, as a hit and after
// the store is cleared. A face the game did not register is never kept; a text that changes every
// frame misses while those that stand still hit; and however many texts pass, the store keeps
// at most its entries and allocates nothing that stays.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "allocated.h"
#include "assets/assets.h"
#include "assets/files.h"
#include "game_fixture.h"
#include "random_picture.h"
#include "render/kept_texts.h"
#include "render/wide.h"
#include "scene/draw.h"

namespace {

struct Case {
    const char* text;
    double x, y;
    int face; // 0 small, 1 middle, 2 large
};

constexpr Case CASES[] = {
    {"Tolvo Racer", 400, 150, 2},
    {"time 100'00.00", 100, 20, 0},               // over the top edge
    {"[A] auto  [S] manual", 10, 590, 1},         // over the left and bottom corner
    {"Thank you for your playing!", 790, 300, 1}, // over the right edge
    {"GOAL!", 400, 300, 2},
    {"1", 400, 300, 0},   // one narrow letter
    {"lap 3/3", 0, 0, 1}, // its middle on the corner
    {"0123456789'./:!?[] abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKL", 400, 500, 0}, // 59 bytes
    {"0123456789'./:!?[] abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTU", 400, 540, 0}, // 68
};

TTF_Font* face_of(int k) { return k == 0 ? fnt_s : k == 1 ? fnt_m : fnt_l; }

class KeptTexts : public ::testing::Test {
  protected:
    void SetUp() override { prepare_game(); }
    void TearDown() override {
        kept_texts_off = false;
        wide_loops_off = false;
    }
};

TEST_F(KeptTexts, LayTheSamePixelsAsAFreshRendering) {
    std::mt19937 rng(5);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (bool wide : {true, false})
            for (const Case& c : CASES) {
                SCOPED_TRACE(testing::Message()
                             << '"' << c.text << "\" at " << c.x << ", " << c.y
                             << (wide ? " wide" : " narrow")
                             << (format == SDL_PIXELFORMAT_RGB888 ? " XRGB" : ""));
                wide_loops_off      = !wide;
                SDL_Surface* screen = random_screen(format, rng);
                clear_texts();
                // fresh, a miss, a hit, and a miss again after clearing
                SDL_Surface* drawn[4];
                TextStats before = text_stats;
                for (int k = 0; k < 4; k++) {
                    drawn[k]       = SDL_DuplicateSurface(screen);
                    kept_texts_off = k == 0;
                    if (k == 3) clear_texts();
                    draw_text(drawn[k], c.text, c.x, c.y, YELLOW, face_of(c.face));
                }
                kept_texts_off = false;
                bool keepable  = std::string(c.text).size() <= MAX_TEXT_BYTES;
                EXPECT_EQ(text_stats.kept - before.kept, keepable ? 4 : 0); // shadow and colour
                EXPECT_EQ(text_stats.hits - before.hits, keepable ? 2 : 0);
                const char* way[] = {"fresh", "a miss", "a hit", "after clearing"};
                for (int k = 1; k < 4; k++) {
                    int at = first_difference(drawn[0], drawn[k]);
                    EXPECT_EQ(at, -1)
                        << way[k] << " differs first at (" << at % 800 << ", " << at / 800 << ")";
                }
                EXPECT_NE(first_difference(drawn[0], screen), -1) << "nothing drawn";
                for (SDL_Surface* s : drawn)
                    SDL_FreeSurface(s);
                SDL_FreeSurface(screen);
            }
}

// a face opened elsewhere, even at an address a game face once had, is rendered anew each time
TEST_F(KeptTexts, AFaceTheGameDidNotRegisterIsNeverKept) {
    Screen screen;
    TTF_Font* own = TTF_OpenFont(FONT_FILE, 30);
    ASSERT_NE(own, nullptr);
    TextStats before = text_stats;
    for (int k = 0; k < 3; k++)
        draw_text(screen.s, "GOAL!", 400, 300, RED, own);
    EXPECT_EQ(text_stats.kept, before.kept);
    EXPECT_EQ(text_stats.hits, before.hits);
    TTF_CloseFont(own);
}

// Frame after frame a standing text and one that changes every frame (the race clock's way):
// the standing one always hits, the changing one fills the store no further than its entries,
// and once it is full the frames allocate nothing more.
TEST_F(KeptTexts, ChangingTextsMissWhileStandingOnesHitAndTheStoreStaysBounded) {
    Screen screen;
    clear_texts();
    size_t bytes = 0;
    for (int f = 0; f < 2000; f++) {
        if (f == 1000) bytes = allocated();
        TextStats before = text_stats;
        draw_text(screen.s, "lap 2/3", 80, 20, WHITE, fnt_s);
        if (f > 0) {
            EXPECT_EQ(text_stats.hits - before.hits, 2) << "frame " << f;
        }
        std::string clock = "time " + std::to_string(f / 100) + "'" + std::to_string(f % 100);
        draw_text(screen.s, clock.c_str(), 100, 50, YELLOW, fnt_s);
        const Store& s = kept_texts_store();
        int in_use     = 0;
        for (uint16_t e = s.entries[0].next; e != 0; e = s.entries[e].next)
            in_use++;
        ASSERT_LE(in_use, TEXT_ENTRIES - 1);
    }
    EXPECT_EQ(allocated(), bytes);
}

} // namespace
