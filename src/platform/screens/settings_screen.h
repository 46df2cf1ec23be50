// The settings screen, around the game rather than in it: opened from the title with O (or a
// pad's Back button), it stands over the title's road scene, darkened, while no frame runs. Up and
// Down (or the d-pad) choose a line, Left and Right change its value, Return (or the pad's A)
// on a key line waits for the next key pressed (one the game keeps, or one without a name, is
// refused with a word on the screen), and Backspace (or the pad's B), or Return on "Back",
// leaves. Escape, F1 and F2 keep their meaning: the window.
#pragma once

#include <SDL.h>

#include "kept/settings.h"

enum SettingsLine {
    MUSIC_LINE,
    EFFECTS_LINE,
    FULL_SCREEN_LINE,
    GHOST_LINE,
    RUMBLE_LINE,
    FIRST_KEY_LINE, // a line for each race control, in their order
    PICTURE_LINE = FIRST_KEY_LINE + RACE_CONTROLS,
    VIEW_LINE,
    DEFAULTS_LINE,
    BACK_LINE,
    SETTINGS_LINES,
};

// the line of race control `c`
constexpr int key_line(RaceControl c) { return FIRST_KEY_LINE + int(c); }

struct SettingsScreen {
    bool on          = false;
    int line         = MUSIC_LINE;
    bool waiting_key = false;   // for the key of the chosen control
    const char* note = nullptr; // why the key pressed was refused, shown until the next press
    // the view the command line gave this run (--wide or --narrow), in force over the kept one
    // until the player changes the view here
    bool view_this_run = false;
    bool wide_this_run = false;
    // the picture the command line gave this run (--sharp or --classic), the same way
    bool picture_this_run = false;
    bool sharp_this_run   = false;
};

// what an event did, for the platform to carry out
enum SettingsAction {
    SETTINGS_NOTHING,
    SETTINGS_OPEN,    // O or Back on the title: open_settings
    SETTINGS_VOLUME,  // a volume changed: heard at once (a crash for the effects)
    SETTINGS_CHANGED, // another setting changed
    SETTINGS_CLOSE,   // leave: close_settings, and keep the settings
};

// What `e` does with the game in `state`: opens the screen from the title, or, while it is
// open, changes `settings` in place.
SettingsAction settings_event(SettingsScreen& s, Settings& settings, const SDL_Event& e, int state);

// whether the wide view is in force: this run's, or the kept one
bool view_in_force(const SettingsScreen& s, const Settings& settings);
// whether the sharp picture is in force: this run's, or the kept one
bool sharp_in_force(const SettingsScreen& s, const Settings& settings);

// Opens the screen over the road scene as it stands, the first line chosen.
void open_settings(SettingsScreen& s);
void close_settings(SettingsScreen& s);

// the screen on `screen` (800 by 600, or a wide view's): the road scene at half brightness,
// drawn anew on it (platform/screens/backdrop.h), "Settings", and a line for each setting with its
// value, the chosen one in yellow
void draw_settings(SDL_Surface* screen, SettingsScreen& s, const Settings& settings);
