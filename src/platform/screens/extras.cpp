// The additions' places: the title's line between "[S] Select your car" and the player's car;
// on car select the records left and the finished kinds right of the player's car, below
// "[Enter] OK!"; the goal's news under "GOAL!".

#include "platform/screens/extras.h"

#include <algorithm>
#include <string>

#include "assets/assets.h"
#include "cars/cars.h"
#include "kept/own_keys.h"
#include "render/key_names.h"
#include "render/view.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/globals.h"

namespace {

const Records* shown_records   = nullptr;
const RaceWatch* shown_watch   = nullptr;
const Settings* shown_settings = &GAME_SETTINGS; // the game's own until told the player's

constexpr int CONTROLS_Y = 455;
// the settings screen's key, in the title's bottom left corner, clear of the player's car, and
// the records screen's on the same line in the bottom-right corner
constexpr int SETTINGS_HINT_X = 100, SETTINGS_HINT_Y = 578;

// a title corner's word for the screen binding `k` opens: "[O] Settings"
std::string screen_hint(OwnKeyName k, const char* screen) {
    return std::string("[").append(own_key_text(k)).append("] ").append(screen);
}

// the race controls on the player's keys, "Arrows steer, A speed, Z brake, P pause" on the game's
// own, each name in at most `most` characters
std::string race_controls(int most) {
    const SDL_Keycode* k = shown_settings->keys;
    auto name            = [&](RaceControl c) { return key_name(k[c], most); };
    std::string steer    = k[STEER_LEFT] == SDLK_LEFT && k[STEER_RIGHT] == SDLK_RIGHT
                               ? "Arrows"
                               : name(STEER_LEFT) + "/" + name(STEER_RIGHT);
    return steer + " steer, " + name(ACCELERATE) + " speed, " + name(BRAKE) + " brake, " +
           name(PAUSE) + " pause";
}

// the controls line: the race controls and full screen, or where long key names leave no room
// for it, the race controls alone; fitted again only when the keys shown change
const std::string& controls_line() {
    static SDL_Keycode fitted_for[RACE_CONTROLS] = {};
    static std::string line;
    const SDL_Keycode* keys = shown_settings->keys;
    if (line.empty() || !std::equal(fitted_for, fitted_for + RACE_CONTROLS, keys)) {
        static const std::string full_screen =
            ", " + own_key_text(FULL_SCREEN_KEY) + " " + OWN_KEY[FULL_SCREEN_KEY].does;
        line = fit_key_names(
            {[](int most) { return race_controls(most) + full_screen; }, race_controls}, fnt_s);
        std::copy(keys, keys + RACE_CONTROLS, fitted_for);
    }
    return line;
}

constexpr int LEFT_X = 160, RIGHT_X = 640; // the car-select columns' centres
constexpr int UPPER_Y = 500, LOWER_Y = 545;
// under "GOAL!" the finishing place, the news, and under it a failure to keep it
constexpr int PLACE_Y = 320, NEWS_Y = 380, UNKEPT_Y = 425;
// the place in the head-up display, under the speed at the right edge
constexpr int HUD_PLACE_X = 680, HUD_PLACE_Y = 80;

void draw_title_line(SDL_Surface* screen) {
    draw_text(screen, controls_line().c_str(), CENTRE_X, CONTROLS_Y, WHITE, fnt_s);
    double left = view_left(screen); // the screen's left edge, on a wide one too
    draw_text(screen, screen_hint(OPEN_SETTINGS_KEY, "Settings").c_str(), left + SETTINGS_HINT_X,
              SETTINGS_HINT_Y, WHITE, fnt_s);
    double right = view_right(screen); // the right edge, on a wide screen too
    draw_text(screen, screen_hint(OPEN_RECORDS_KEY, "Records").c_str(), right - SETTINGS_HINT_X,
              SETTINGS_HINT_Y, WHITE, fnt_s);
}

// the highlighted kind (as the player numbers it) with its best race and best lap
void draw_kind_records(SDL_Surface* screen) {
    const KindBests& b = shown_records->kinds[mycar];
    std::string kind   = std::string("[") + char('0' + kind_number(mycar)) + "] ";
    if (b.race.none) {
        draw_text(screen, (kind + "no race yet").c_str(), LEFT_X, UPPER_Y, YELLOW, fnt_s);
        return;
    }
    draw_text(screen, (kind + "best " + time_str(b.race.seconds)).c_str(), LEFT_X, UPPER_Y, YELLOW,
              fnt_s);
    if (!b.lap.none)
        draw_text(screen, ("lap " + time_str(b.lap.seconds)).c_str(), LEFT_X, LOWER_Y, YELLOW,
                  fnt_s);
}

// the kinds finished in this sitting: all six lead to the closing sequence
void draw_finished(SDL_Surface* screen) {
    std::string kinds;
    for (int c = 0; c < CAR_KINDS; c++) {
        if (!*FINISHED[c]) continue;
        if (!kinds.empty()) kinds += ' ';
        kinds += char('0' + kind_number(c));
    }
    draw_text(screen, "finished", RIGHT_X, UPPER_Y, GREEN, fnt_s);
    draw_text(screen, kinds.empty() ? "none yet" : kinds.c_str(), RIGHT_X, LOWER_Y, GREEN, fnt_s);
}

// "place N/30" under the speed, kept to the right edge on a wide screen, while a race is followed
// (the closing sequence's curtain covers the display, so not there)
void draw_place(SDL_Surface* screen) {
    const StandingWatch& s = shown_watch->standing;
    if (!racing() || !s.on || closing_sequence()) return;
    std::string line = "place " + std::to_string(s.place) + "/" + std::to_string(CAR);
    double x         = view_right(screen) - (VIEW_W - HUD_PLACE_X);
    draw_text(screen, line.c_str(), x, HUD_PLACE_Y, WHITE, fnt_s);
}

// "Nth of 30" under "GOAL!"
void draw_finishing_place(SDL_Surface* screen) {
    const StandingWatch& s = shown_watch->standing;
    if (!s.final || closing_sequence()) return;
    std::string line = ordinal(s.place) + " of " + std::to_string(CAR);
    draw_text(screen, line.c_str(), CENTRE_X, PLACE_Y, WHITE, fnt_m);
}

void draw_news(SDL_Surface* screen) {
    const NewBests& n = shown_watch->news;
    const char* line  = n.race && n.lap ? "New best race and lap!"
                        : n.race        ? "New best race!"
                        : n.lap         ? "New best lap!"
                                        : nullptr;
    if (line) draw_text(screen, line, CENTRE_X, NEWS_Y, YELLOW, fnt_m);
    if (line && shown_watch->unkept)
        draw_text(screen, "but it could not be kept", CENTRE_X, UNKEPT_Y, WHITE, fnt_s);
}

} // namespace

void show_keys_of(const Settings& settings) { shown_settings = &settings; }

void show_extras_of(const Records* records, const RaceWatch* watch) {
    shown_records = records;
    shown_watch   = watch;
}

void draw_extras(SDL_Surface* screen, int state_before) {
    if (!shown_records || !shown_watch) return;
    draw_place(screen); // in every frame of a race, as the rest of the display
    if (idx != state_before) return;
    if (idx == TITLE) draw_title_line(screen);
    if (idx == CAR_SELECT) {
        draw_kind_records(screen);
        draw_finished(screen);
    }
    if (idx == GOAL) {
        draw_finishing_place(screen);
        draw_news(screen);
    }
}
