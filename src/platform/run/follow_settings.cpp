// Following G, car select and the window's size into the kept settings.

#include "platform/run/follow_settings.h"

#include <algorithm>

#include "game/boundary.h"
#include "kept/settings_merge.h"
#include "state/globals.h"

namespace {

int window_w = 0, window_h = 0; // the size the player last gave the window; 0: none this run

} // namespace

void choose_kept_car(const Settings& settings) {
    PlayerChoices choices = take_player_choices();
    choices.mycar         = settings.car;
    put_player_choices(choices);
}

void take_up_ghost_setting(Settings& settings, bool kept, RaceKeeping& keeping) {
    if (kept)
        keeping.records.ghost = settings.ghost;
    else
        settings.ghost = keeping.records.ghost;
}

void window_chosen(int w, int h) {
    bool none = w <= 0 || h <= 0;
    window_w  = none ? 0 : std::clamp(w, WINDOW_MIN_W, WINDOW_MAX_SIDE);
    window_h  = none ? 0 : std::clamp(h, WINDOW_MIN_H, WINDOW_MAX_SIDE);
}

void follow_settings(Settings& settings, const RaceKeeping& keeping, bool closing, Said& said) {
    if (racing() && !closing) return;
    Settings now = settings;
    now.ghost    = keeping.records.ghost;
    // a kept race playing drives a car of its own: the player's choice waits beside it
    now.car = keeping.playback.on ? keeping.playback.player.mycar : take_player_choices().mycar;
    if (window_w > 0) now.window_w = window_w, now.window_h = window_h;
    if (now == settings && !settings_put_off()) return;
    settings = now;
    std::string message;
    if (!save_settings(settings, message, closing) && !message.empty()) said.push_back(message);
}
