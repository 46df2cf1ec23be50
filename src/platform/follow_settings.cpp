// Following G and car select into the kept settings.

#include "platform/follow_settings.h"

#include "game/boundary.h"
#include "game/globals.h"

// Carries the chosen car and the ghost switch between the kept settings and the running game. The
// car goes in through the player choices and the ghost through the records; follow_settings reads
// both back and saves them.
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

void follow_settings(Settings& settings, const RaceKeeping& keeping, bool closing, Said& said) {
    // A race holds the save back unless the game is closing; a playback blocks it even then.
    if (keeping.playback.on || (racing() && !closing)) return;
    Settings now = settings;
    now.ghost    = keeping.records.ghost;
    now.car      = take_player_choices().mycar;
    if (now == settings && !settings_put_off()) return;
    settings = now;
    std::string message;
    if (!save_settings(settings, message, closing) && !message.empty()) said.push_back(message);
}
