// The kept texts: a kept text is the very rendering of its text, face and colour (none of the
// three mistaken for another), it is drawn exactly as a fresh rendering and its black twin
// would be, an empty text keeps nothing, and however many texts are drawn only a few are kept.

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "allocated.h"
#include "render/draw.h"
#include "render/raster.h"
#include "render/text_cache.h"

namespace {

class TextCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        small = TTF_OpenFont("font/freesansbold.ttf", 28);
        large = TTF_OpenFont("font/freesansbold.ttf", 36);
        ASSERT_TRUE(small && large);
        forget_texts();
    }
    void TearDown() override {
        forget_texts();
        TTF_CloseFont(small);
        TTF_CloseFont(large);
    }
    TTF_Font *small = nullptr, *large = nullptr;
};

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

TEST_F(TextCache, EachTextFaceAndColourIsItsOwnRendering) {
    struct Ask {
        const char* text;
        bool large;
        Colour col;
    };
    const Ask asks[] = {
        {"lap 1/3", false, WHITE}, {"lap 2/3", false, WHITE}, {"lap 1/3", true, WHITE},
        {"lap 1/3", false, RED},   {"lap 1/3", false, BLACK},
    };
    for (int round = 0; round < 2; round++) // the second round is served from the cache
        for (const Ask& a : asks) {
            SCOPED_TRACE(std::string(a.text) + (a.large ? ", large" : ", small"));
            TTF_Font* f       = a.large ? large : small;
            SDL_Surface* kept = rendered_text(a.text, a.col, f);
            SDL_Surface* fresh =
                TTF_RenderUTF8_Blended(f, a.text, {a.col.r, a.col.g, a.col.b, 255});
            ASSERT_NE(kept, nullptr);
            EXPECT_TRUE(same_pixels(kept, fresh));
            SDL_FreeSurface(fresh);
        }
    EXPECT_EQ(rendered_text("time 0'01.00", GREEN, small),
              rendered_text("time 0'01.00", GREEN, small));
    EXPECT_EQ(rendered_text("", WHITE, small), nullptr);
}

// drawn from the kept text, a line and its drop shadow are exactly what two fresh renderings,
// one in black, give
TEST_F(TextCache, DrawsLikeTwoFreshRenderings) {
    const char* text = "Go! 0'59.99";
    for (Colour col : {WHITE, YELLOW, GREEN}) {
        SDL_Surface* want =
            SDL_CreateRGBSurfaceWithFormat(0, 300, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* got = SDL_CreateRGBSurfaceWithFormat(0, 300, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(want, nullptr, 0xff3070a0);
        SDL_Surface* twin = TTF_RenderUTF8_Blended(large, text, {0, 0, 0, 255});
        SDL_Surface* face = TTF_RenderUTF8_Blended(large, text, {col.r, col.g, col.b, 255});
        double x = 150.3 - face->w / 2.0, y = 40.5 - face->h / 2.0;
        copy_picture(want, twin, x + 2, y + 2);
        copy_picture(want, face, x, y);
        for (int twice = 0; twice < 2; twice++) { // rendered, then kept
            SDL_FillRect(got, nullptr, 0xff3070a0);
            draw_text(got, text, 150.3, 40.5, col, large);
            EXPECT_TRUE(same_pixels(want, got));
        }
        for (SDL_Surface* s : {want, got, twin, face})
            SDL_FreeSurface(s);
    }
}

TEST_F(TextCache, KeepsOnlyAFewOfManyTexts) {
    auto draw_many = [this](int from, int n) {
        for (int i = from; i < from + n; i++)
            rendered_text(("time " + std::to_string(i)).c_str(), GREEN, large);
    };
    draw_many(0, 2 * TEXT_CACHE);
    size_t few = allocated();
    draw_many(1000, 2000); // kept, each would take a few kilobytes: megabytes
    EXPECT_LT(allocated(), few + 200000);
}

} // namespace
