// The screens outside a race: the title, from which a race starts, and car select, where the
// main keyboard's digits choose the car kind. Both let every car drive itself behind them.

#include <cstdio>

#include "assets/assets.h"
#include "cars/cars.h"
#include "cars/traffic.h"
#include "game/states.h"
#include "render/pixels.h"
#include "render/raster.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

constexpr Colour HIGHLIGHT = {0, 128, 255}; // the chosen kind's box
constexpr int BOXES        = 5;             // kinds 0 to 4; kind 5 has no box
constexpr int BOX_W = 200, BOX_H = 160;

} // namespace

void title_state(SDL_Surface* screen, const Uint8* key) {
    copy_picture(screen, img_title, 120, 120);
    draw_text(screen, "[A] Start game", 400, 320, WHITE, fnt_m);
    draw_text(screen, "[S] Select your car", 400, 400, WHITE, fnt_m);
    move_car(0);
    if (held(key, KEY_A)) { // the race start: a fresh grid, the countdown, a cleared clock
        init_car();
        idx = COUNTDOWN;
        tmr = 0;
        reset_clock();
    }
    if (held(key, KEY_S)) idx = CAR_SELECT;
}

void select_state(SDL_Surface* screen, const Uint8* key) {
    move_car(0);
    draw_text(screen, "Select your car", 400, 160, WHITE, fnt_m);
    for (int i = 0; i < BOXES; i++) {
        int x = 160 + 120 * i, y = 300;
        fill_box(screen, x - BOX_W / 2, y - BOX_H / 2, BOX_W, BOX_H,
                 i == mycar ? HIGHLIGHT : BLACK);
        char label[8];
        std::snprintf(label, sizeof label, "[%d]", kind_number(i));
        draw_text(screen, label, x, y - 50, WHITE, fnt_m);
        copy_picture(screen, img_car[3 + CAR_FRAMES * i], x - 100, y - 20);
    }
    draw_text(screen, "[Enter] OK!", 400, 440, GREEN, fnt_m);
    for (int kind = 0; kind < CAR_KINDS; kind++) // the highest digit held wins
        if (held(key, kind_key(kind))) mycar = kind;
    if (held(key, KEY_RETURN)) idx = TITLE;
}
