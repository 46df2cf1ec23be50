// Following G, car select and the window's size into the kept settings.

#include "platform/run/follow_settings.h"

#include <algorithm>

#include "game/boundary.h"
#include "kept/settings_merge.h"
#include "state/globals.h"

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

void follow_settings(Settings& settings, RaceKeeping& keeping, WindowWatch& window, bool closing,
                     Said& said) {
    if (racing() && !closing) return;
    Settings now = settings;
    // a kept race playing drives a car of its own: the player's choice waits beside it
    now.car = keeping.playback.on ? keeping.playback.player.mycar : take_player_choices().mycar;
    SDL_Point size = settled_choice(window, SDL_GetTicks(), closing);
    if (size.x > 0 && size.y > 0) {
        now.window_w = std::clamp(size.x, WINDOW_MIN_W, WINDOW_MAX_SIDE);
        now.window_h = std::clamp(size.y, WINDOW_MIN_H, WINDOW_MAX_SIDE);
    }
    if (now == settings && !keeping.ghost_to_settings && !settings_put_off()) return;
    settings                  = now;
    keeping.ghost_to_settings = false;
    std::string message;
    if (!save_settings(settings, message, closing) && !message.empty()) said.push_back(message);
}
