// The additions' places: the title's line between "[S] Select your car" and the player's car;
// on car select the way to the ending between the boxes and "[Enter] OK!", under it the kind's
// name and figures left and its records right of the player's car; under "GOAL!" the place, the
// news and the card.

#include "platform/screens/extras.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/assets.h"
#include "cars/cars.h"
#include "game/boundary.h"
#include "kept/own_keys.h"
#include "platform/run/pacing.h"
#include "platform/screens/backdrop.h"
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
// under the boxes the way to the ending, and under "[Enter] OK!" the columns' rows
constexpr int ENDING_Y = 400, ROWS_Y = 478, ROW_STEP = 31;
// the jet craft, whose picture in the scene hovers behind the boxes, shown standing at the foot
// of the screen between the columns, where the other kinds stand in the scene
constexpr double HOVER_PICTURE_X = CENTRE_X, HOVER_PICTURE_Y = 584, HOVER_PICTURE_SC = 0.9;
// under "GOAL!" the finishing place, the news, and under it a failure to keep it
constexpr int PLACE_Y = 320, NEWS_Y = 380, UNKEPT_Y = 425;
// the goal's card under them, from two seconds into the goal to its end, on a darkened panel;
// its lap times side by side (the HUD's lap column, at the left over the road, stays clear of it)
constexpr int CARD_FROM = 120;
constexpr int CARD_LEFT = 100, CARD_TOP = 445, CARD_W = 600, CARD_H = 152;
constexpr int CARD_Y = 461, CARD_STEP = 30;
constexpr int LAP_GAP = 40;
// the place in the head-up display, under the speed at the right edge
constexpr int HUD_PLACE_X = 680, HUD_PLACE_Y = 80;

// the kinds' names, in the car table's order
constexpr const char* KIND_NAME[CAR_KINDS] = {"Hatchback",    "Camper van", "Patrol car",
                                              "Sports coupe", "Motorbike",  "Jet craft"};
// the way to the ending: the kinds finished are not kept when the game is closed
constexpr char ENDING[] = "Finish all six before you close the game";

// the frames the accelerator takes a kind from a standstill to its top speed: the last gain is
// cut to it
int frames_to_top(const CarKind& kind) { return (kind.spd_max + kind.axel - 1) / kind.axel; }

// frames of play as seconds to the nearest hundredth, "1.57"
std::string seconds_text(int frames) {
    long hundredths   = std::lround(frames * 100 / FRAME_RATE);
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

std::string kind_label(int kind) { return std::string("[") + char('0' + kind_number(kind)) + "]"; }

std::string progress_count() {
    int n = 0;
    for (int c = 0; c < CAR_KINDS; c++)
        n += *FINISHED[c] ? 1 : 0;
    return std::to_string(n) + " of " + std::to_string(CAR_KINDS);
}

void draw_title_line(SDL_Surface* screen) {
    draw_text(screen, controls_line().c_str(), CENTRE_X, CONTROLS_Y, WHITE, fnt_s);
    double left = view_left(screen); // the screen's left edge, on a wide one too
    draw_text(screen, screen_hint(OPEN_SETTINGS_KEY, "Settings").c_str(), left + SETTINGS_HINT_X,
              SETTINGS_HINT_Y, WHITE, fnt_s);
    double right = view_right(screen); // the right edge, on a wide screen too
    draw_text(screen, screen_hint(OPEN_RECORDS_KEY, "Records").c_str(), right - SETTINGS_HINT_X,
              SETTINGS_HINT_Y, WHITE, fnt_s);
}

// the highlighted kind, named, with its figures from the car table: its top speed as the head-up
// display shows speed, the time it takes from a standstill to it with the accelerator held (a
// gain of axel a frame, limited to the top speed), and its extra sideways step when steering;
// the jet craft's picture too, which the scene hides behind the boxes
void draw_kind_figures(SDL_Surface* screen) {
    const CarKind& kind = KINDS[mycar];
    std::string top     = std::to_string(kind.spd_max) + "km/h";
    draw_text(screen, (kind_label(mycar) + " " + KIND_NAME[mycar]).c_str(), LEFT_X, ROWS_Y, WHITE,
              fnt_s);
    draw_text(screen, ("top speed " + top).c_str(), LEFT_X, ROWS_Y + ROW_STEP, WHITE, fnt_s);
    draw_text(screen, ("0 to " + top + " in " + seconds_text(frames_to_top(kind)) + " s").c_str(),
              LEFT_X, ROWS_Y + 2 * ROW_STEP, WHITE, fnt_s);
    draw_text(screen, ("handling " + std::to_string(kind.hand)).c_str(), LEFT_X,
              ROWS_Y + 3 * ROW_STEP, WHITE, fnt_s);
    if (mycar == HOVER_KIND)
        draw_obj(screen, img_car[HOVER_KIND * CAR_FRAMES + 3], HOVER_PICTURE_X, HOVER_PICTURE_Y,
                 HOVER_PICTURE_SC);
}

// the highlighted kind's best race and best lap, whether it finished a race in this sitting,
// and how many have: all six lead to the closing sequence
void draw_kind_records(SDL_Surface* screen) {
    const KindBests& b = shown_records->kinds[mycar];
    if (b.race.none) {
        draw_text(screen, "no race yet", RIGHT_X, ROWS_Y, YELLOW, fnt_s);
    } else {
        draw_text(screen, ("best " + time_str(b.race.seconds)).c_str(), RIGHT_X, ROWS_Y, YELLOW,
                  fnt_s);
        if (!b.lap.none)
            draw_text(screen, ("lap " + time_str(b.lap.seconds)).c_str(), RIGHT_X,
                      ROWS_Y + ROW_STEP, YELLOW, fnt_s);
    }
    bool done = *FINISHED[mycar];
    draw_text(screen, done ? "finished this sitting" : "not finished yet", RIGHT_X,
              ROWS_Y + 2 * ROW_STEP, done ? GREEN : WHITE, fnt_s);
    draw_text(screen, (progress_count() + " finished").c_str(), RIGHT_X, ROWS_Y + 3 * ROW_STEP,
              GREEN, fnt_s);
    draw_text(screen, ENDING, CENTRE_X, ENDING_Y, WHITE, fnt_s);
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

// the card's line of what the race beat: the bests it bettered as they stood, or on a first
// race with the kind that it set them; a race that bettered none names the bests to beat
void draw_beaten(SDL_Surface* screen, int y) {
    const RaceWatch& w = *shown_watch;
    const KindBests& b = w.beaten;
    if (b.race.none) {
        draw_text(screen, (std::string("First race with the ") + KIND_NAME[mycar]).c_str(),
                  CENTRE_X, y, YELLOW, fnt_s);
        return;
    }
    bool any = w.news.race || w.news.lap || w.news.place;
    std::string line;
    auto add = [&](bool shown, const std::string& what) {
        if (shown) line += (line.empty() ? "" : ", ") + what;
    };
    add(!any || w.news.race, "race " + time_str(b.race.seconds));
    add(!b.lap.none && (!any || w.news.lap), "lap " + time_str(b.lap.seconds));
    add(b.place.place > 0 && (!any || w.news.place), ordinal(b.place.place) + " place");
    draw_text(screen, ((any ? "Beat " : "To beat: ") + line).c_str(), CENTRE_X, y,
              any ? YELLOW : WHITE, fnt_s);
}

// The race summed up, from CARD_FROM into the goal: its time and place, its three laps with the
// best marked, what it beat, and the way to the ending.
void draw_card(SDL_Surface* screen) {
    const RaceWatch& w = *shown_watch;
    if (!w.summed || tmr < CARD_FROM) return;
    View v = view_of(screen);
    dim_box(screen, v.rect(v.box(CARD_LEFT, CARD_TOP, CARD_W, CARD_H)));
    std::string line = "race " + time_str(w.race_time);
    if (w.standing.final) line += ", " + ordinal(w.standing.place) + " of " + std::to_string(CAR);
    draw_text(screen, line.c_str(), CENTRE_X, CARD_Y, WHITE, fnt_s);
    int best = int(std::min_element(w.laps_made, w.laps_made + LAPS) - w.laps_made);
    std::string lap[LAPS];
    int wide[LAPS] = {}, row = (LAPS - 1) * LAP_GAP;
    for (int l = 0; l < LAPS; l++) {
        lap[l] =
            std::to_string(l + 1) + ": " + time_str(w.laps_made[l]) + (l == best ? " best" : "");
        TTF_SizeUTF8(fnt_s, lap[l].c_str(), &wide[l], nullptr);
        row += wide[l];
    }
    double x = CENTRE_X - row / 2.0; // the three as one line, centred
    for (int l = 0; l < LAPS; l++) {
        draw_text(screen, lap[l].c_str(), x + wide[l] / 2.0, CARD_Y + CARD_STEP,
                  l == best ? YELLOW : WHITE, fnt_s);
        x += wide[l] + LAP_GAP;
    }
    draw_beaten(screen, CARD_Y + 2 * CARD_STEP);
    draw_text(screen, (progress_count() + " vehicles finished in this sitting").c_str(), CENTRE_X,
              CARD_Y + 3 * CARD_STEP, GREEN, fnt_s);
    if (!every_kind_finished())
        draw_text(screen, ENDING, CENTRE_X, CARD_Y + 4 * CARD_STEP, WHITE, fnt_s);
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
        draw_kind_figures(screen);
        draw_kind_records(screen);
    }
    if (idx == GOAL && frames_before_curtain() != 0) {
        draw_finishing_place(screen);
        draw_news(screen);
        draw_card(screen);
    }
}
