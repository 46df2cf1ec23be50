// The player's settings, kept between sittings in a small text file in the player's
// configuration folder: the volumes, full screen at start, the view, the picture, the ghost, the
// pad's rumble, the race keys, the car last chosen and the window's size the player chose.
#pragma once

#include <SDL.h>

constexpr int VOLUME_STEPS = 10; // a volume is 0 (silent) to 10 (the game's own)

// the race controls a player may move to other keys
enum RaceControl { STEER_LEFT, STEER_RIGHT, ACCELERATE, BRAKE, PAUSE, RACE_CONTROLS };

// each control's name in the file, and its key as the game comes
struct ControlKey {
    const char* name;
    SDL_Keycode key;
};
constexpr ControlKey CONTROL_KEYS[RACE_CONTROLS] = {
    {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}, {"accelerate", SDLK_a},
    {"brake", SDLK_z},   {"pause", SDLK_p},
};

// A setting added here is written and read (settings_text, parse_settings) in settings_file.cpp,
// and compared (operator==) and merged with another copy's (save_settings) in settings_merge.cpp.
struct Settings {
    int music                       = VOLUME_STEPS;
    int effects                     = VOLUME_STEPS;
    bool fullscreen                 = false; // at start
    bool wide                       = true;  // the wide view rather than the picture as designed
    bool sharp                      = true;  // the screen's own pixels, not scaled up (classic)
    bool ghost                      = true;
    bool rumble                     = true;
    SDL_Keycode keys[RACE_CONTROLS] = {CONTROL_KEYS[0].key, CONTROL_KEYS[1].key,
                                       CONTROL_KEYS[2].key, CONTROL_KEYS[3].key,
                                       CONTROL_KEYS[4].key};
    int car                         = 0; // the car kind last chosen, 0 to 5
    int window_w = 0, window_h = 0;      // the window's size as the player left it, in the screen's
                                    // units; 0 by 0: none chosen, the game's own for the screen
};

// the sizes a kept window may have, each side
constexpr int WINDOW_MIN_W = 400, WINDOW_MIN_H = 300; // half the picture as designed
constexpr int WINDOW_MAX_SIDE = 16384;

// the settings as the game comes, for what names the keys before the player's are known
inline constexpr Settings GAME_SETTINGS{};

bool operator==(const Settings& a, const Settings& b);
