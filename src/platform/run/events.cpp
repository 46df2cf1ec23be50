// Each event handed to what it is for, oldest first, and what the screens' answers ask of the run.

#include "platform/run/events.h"

#include <SDL.h>
#include <string>

#include "assets/audio.h"
#include "game/boundary.h"
#include "kept/settings_merge.h"
#include "platform/input/loop_keys.h"
#include "platform/run/detail.h"
#include "platform/run/run_state.h"
#include "platform/run/window_sizing.h"
#include "platform/screens/extras.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/loudness.h"
#include "platform/sound/menu_music.h"
#include "platform/window/window_display.h"
#include "state/globals.h"
#include "system/say.h"
#include "system/watchdog.h"

namespace {

// what an event does to the pause: Ctrl+Q asks for the end (false)
bool take_pause_event(const SDL_Event& e) {
    switch (pause_action(e, run.pausing.on, idx, run.settings)) {
    case PAUSE_QUIT:
        return false;
    case PAUSE_START: {
        SDL_Surface* last = frame_target(run.presenter);
        if (last) start_pause(run.pausing, last, run.keeping.playback.on);
        break;
    }
    case PAUSE_END:
        end_pause(run.pausing);
        break;
    case PAUSE_ABANDON: {
        abandon_race(run.pausing);
        Said said;
        if (run.keeping.playback.on)
            stop_playing_back(run.keeping, said); // the player's keys again
        say_all(said);
        break;
    }
    case PAUSE_NOTHING:
        break;
    }
    return true;
}

// the picture the player chose on the settings screen, laid out anew from the next frame on
void change_picture(bool sharp) {
    run.presenter.sharp = sharp;
    window_resized(run.presenter);
    load_needed_detail();
}

// what an event does to the settings screen: true when it is the screen's (it is open, or has
// just opened)
bool take_settings_event(const SDL_Event& e) {
    SettingsScreen& screen = run.settings_screen;
    Settings& settings     = run.settings;
    bool was_on            = screen.on;
    int effects            = settings.effects;
    bool wide              = view_in_force(screen, settings);
    bool sharp             = sharp_in_force(screen, settings);
    switch (settings_event(screen, settings, e, idx)) {
    case SETTINGS_OPEN:
        open_settings(screen);
        break;
    case SETTINGS_VOLUME:
        use_settings();
        if (settings.effects != effects) play_crash(); // the new volume, heard at once
        break;
    case SETTINGS_CHANGED:
        use_settings();
        break;
    case SETTINGS_CLOSE:
        leave_settings();
        break;
    case SETTINGS_NOTHING:
        break;
    }
    if (view_in_force(screen, settings) != wide) change_view(!wide);
    if (sharp_in_force(screen, settings) != sharp) change_picture(!sharp);
    return was_on || screen.on;
}

// what an event does to the records screen: true when it is the screen's (it is open, or has just
// opened)
bool take_records_event(const SDL_Event& e) {
    RecordsScreen& screen = run.records_screen;
    bool was_on           = screen.on;
    switch (records_event(screen, e, idx)) {
    case RECORDS_OPEN: {
        bool kept[CAR_KINDS];
        for (int kind = 0; kind < CAR_KINDS; kind++)
            kept[kind] = best_race_kept(kind) || run.keeping.best_races[kind].waits;
        open_records(screen, mycar, kept);
        break;
    }
    case RECORDS_WATCH: {
        Said said;
        if (watch_best_race(run.keeping, screen.kind, said)) close_records(screen);
        say_all(said);
        break;
    }
    case RECORDS_CLOSE:
        close_records(screen);
        break;
    case RECORDS_NOTHING:
        break;
    }
    return was_on || screen.on;
}

} // namespace

bool take_events() {
    if (end_asked()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || !take_pause_event(e)) return false;
        // the event is a screen's: the settings', or the records' (one open at a time)
        bool settings_own = !run.records_screen.on && take_settings_event(e);
        if (!settings_own) settings_own = take_records_event(e);
        pad_event(run.pads, e, idx, mycar);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            window_took(e.window.data1, e.window.data2);
        LoopKey asked = loop_key(e, idx, settings_own);
        if (asked == LOOP_FULL_SCREEN || asked == LOOP_WINDOW)
            set_full_screen(run.presenter.window, asked == LOOP_FULL_SCREEN);
        else if (asked == LOOP_CAR_BEFORE || asked == LOOP_CAR_AFTER) // as the d-pad does
            choose_next_car(run.pads, mycar, asked == LOOP_CAR_BEFORE ? -1 : +1);
        else if (asked == LOOP_GHOST) {
            Said said;
            toggle_ghost(run.keeping, run.settings, said);
            notify(run.notices, run.settings.ghost ? "Ghost on" : "Ghost off");
            say_all(said);
        }
    }
    return true;
}

void use_settings() {
    const Settings& settings = run.settings;
    set_volumes(volume_share(settings.music, VOLUME_STEPS),
                volume_share(settings.effects, VOLUME_STEPS));
    set_car_volume(volume_share(settings.effects, VOLUME_STEPS));
    set_menu_music_volume(volume_share(settings.music, VOLUME_STEPS));
    run.pads.rumble = settings.rumble;
    show_keys_of(settings);
}

void leave_settings() {
    close_settings(run.settings_screen);
    std::string message;
    if (!save_settings(run.settings, message) && !message.empty()) say(message);
}
