// What tests that run real frames share: the game's files loaded once per process and the game
// set up by the game's own start-up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>

#include "assets/assets.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/boundary.h"
#include "game/globals.h"
#include "render/board.h"
#include "render/road.h"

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

// an 800 by 600 screen like the game's (or w by 600, a wide view's): its own surface, or a
// window's (XRGB)
struct Screen {
    explicit Screen(Uint32 format = SDL_PIXELFORMAT_ARGB8888, int w = 800)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, 600, 32, format)) {}
    ~Screen() { SDL_FreeSurface(s); }
    Screen(const Screen&)            = delete;
    Screen& operator=(const Screen&) = delete;
    SDL_Surface* s;
    Uint32 at(int x, int y) const { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
};
