// What tests that run real frames share: the game's files loaded once per process and the game
// set up by the game's own start-up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "assets/assets.h"
#include "assets/detail_loading.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/boundary.h"
#include "render/board.h"
#include "render/view.h" // as_screen
#include "scene/road.h"
#include "state/globals.h"

inline void prepare_game() {
    static bool loaded = false;
    if (!loaded) {
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        ASSERT_TRUE(load_assets(error)) << error;
        loaded = true;
    }
    start_game();
}

// prepare_game with the pictures drawn twice as finely attached, as the game has them on a
// screen of up to 1200 rows (render/scaler.h's attach_detail): they change only frames drawn at
// a scale
inline void prepare_sharp_game() {
    prepare_game();
    static bool attached = false;
    if (attached) return;
    std::string said;
    ASSERT_EQ(load_detail(2, said), 2) << said;
    attached = true;
}

// FNV-1a over the rows of a frame
inline uint64_t hash_of(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; y++) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int i = 0; i < s->w * 4; i++)
            h = (h ^ row[i]) * 1099511628211ull;
    }
    return h;
}

// an 800 by 600 screen like the game's (or w by 600, a wide view's, or w by h, a sharp one's):
// its own surface, or a window's (XRGB), marked a screen as the window's frames are
struct Screen {
    explicit Screen(Uint32 format = SDL_PIXELFORMAT_ARGB8888, int w = 800, int h = 600)
        : s(as_screen(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format))) {}
    ~Screen() { SDL_FreeSurface(s); }
    Screen(const Screen&)            = delete;
    Screen& operator=(const Screen&) = delete;
    SDL_Surface* s;
    Uint32 at(int x, int y) const { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
};
