// The race states: the countdown with the race music at its end, the race itself, and the goal
// with its tune, the finished flag of the car kind and, once every kind has finished, the end;
// and a race left before its end, with the player's choices that a race's start replaces.

#include <algorithm>
#include <string>

#include "assets/assets.h"
#include "assets/audio.h"
#include "cars/cars.h"
#include "cars/handling.h"
#include "cars/traffic.h"
#include "game/boundary.h"
#include "game/states.h"
#include "render/raster.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/globals.h"

namespace {

constexpr int COUNTDOWN_LAST = 179; // three seconds of 60 frames: "3", "2", "1"
constexpr int GO_SHOWN       = 60;  // "Go!" shows for the race's first second
constexpr int TUNE_AT        = 30;  // the goal tune starts half a second into the goal
constexpr int CURTAIN_AFTER  = 240; // in the closing sequence, the curtain falls after 4 s
constexpr int GOAL_LAST      = 480; // the goal lasts 8 s
constexpr double GOAL_COAST  = 0.96;

// loads a music file; a bad one ends the game with its name
bool music(const char* path) {
    std::string error;
    if (load_music(path, error)) return true;
    fail_frame("cannot load " + error);
    return false;
}

} // namespace

void countdown_state(SDL_Surface* screen, const Uint8*) {
    int n = 3 - int(tmr / 60.0);
    draw_text(screen, std::to_string(n).c_str(), 400, 240, YELLOW, fnt_l);
    if (tmr == COUNTDOWN_LAST) {
        if (!music(BGM_FILE)) return;
        play_music(true);
        idx = RACE;
        tmr = 0;
    }
}

void race_state(SDL_Surface* screen, const Uint8* key) {
    if (tmr < GO_SHOWN) draw_text(screen, "Go!", 400, 240, RED, fnt_l);
    tick_clock();
    drive_car(key); // the third lap moves the game to the goal
    move_car(1);
}

void goal_state(SDL_Surface* screen, const Uint8*) {
    *FINISHED[mycar] = 1;
    if (tmr == 1) stop_music();
    if (tmr == TUNE_AT) {
        if (GOAL_TUNE_FILE[mycar] && !music(GOAL_TUNE_FILE[mycar])) return;
        play_music(false); // kinds without a tune hear the race music once more
    }
    if (every_kind_finished()) {
        draw_text(screen, "Thank you for your playing!", 400, 240, GREEN, fnt_m);
        if (tmr > CURTAIN_AFTER) copy_across(screen, img_maku, 0, 0);
        if (tmr > GOAL_LAST) {
            request_end(); // the game ends here; this frame is not shown
            return;
        }
    } else {
        draw_text(screen, "GOAL!", 400, 240, GREEN, fnt_l);
    }
    car_spd[0] = car_spd[0] * GOAL_COAST;
    car_y[0]   = car_y[0] + car_spd[0] / 100;
    move_car(1);
    if (tmr > GOAL_LAST) idx = TITLE;
}

int frames_before_curtain() {
    if (!closing_sequence()) return -1;
    return std::max(0, CURTAIN_AFTER - tmr);
}

void leave_race() {
    stop_music();
    idx = TITLE;
    tmr = 0;
}

PlayerChoices take_player_choices() {
    PlayerChoices c;
    c.mycar = mycar;
    for (int kind = 0; kind < CAR_KINDS; kind++)
        c.finished[kind] = *FINISHED[kind];
    return c;
}

void put_player_choices(const PlayerChoices& c) {
    mycar = c.mycar;
    for (int kind = 0; kind < CAR_KINDS; kind++)
        *FINISHED[kind] = c.finished[kind];
}
