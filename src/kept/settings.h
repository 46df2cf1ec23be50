// The player's settings, kept between sittings in a small text file in the player's
// configuration folder: the volumes, full screen at start, the view, the picture, the ghost, the
// pad's rumble, the race keys, the car last chosen and the window's size the player chose.
#pragma once

#include <SDL.h>
#include <string>

constexpr int VOLUME_STEPS          = 10;      // a volume is 0 (silent) to 10 (the game's own)
constexpr size_t SETTINGS_MAX_BYTES = 4 << 10; // a larger settings file is damaged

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

// Whether a race control may take `key`, pressed with the modifiers `held` (none for a key named
// in the settings file): not a key the game keeps for itself (kept/own_keys.h; the arrows, which
// choose on the screens and steer, are the controls' to take), and neither Ctrl nor Alt nor a key
// pressed with one of them held, which make the game's chords (Ctrl+Q) and would never pause.
bool may_take(SDL_Keycode key, Uint16 held = KMOD_NONE);

// Whether `key` can be kept in the settings file: SDL names it, and that name reads back as it.
bool nameable(SDL_Keycode key);

// A setting added here is written and read (settings_text, parse_settings), compared (operator==)
// and merged with another copy's (save_settings) in settings.cpp.
struct Settings {
    int music                       = VOLUME_STEPS;
    int effects                     = VOLUME_STEPS;
    bool fullscreen                 = false; // at start
    bool wide                       = false; // the wide view rather than the picture as designed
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
// the window's value in the file when the player chose no size
constexpr char WINDOW_UNCHOSEN[] = "auto";

// the view's two values in the file
constexpr char VIEW_AS_DESIGNED[] = "4:3", VIEW_WIDE[] = "wide";
// the picture's two values in the file
constexpr char PICTURE_SHARP[] = "sharp", PICTURE_CLASSIC[] = "classic";

// the settings as the game comes, for what names the keys before the player's are known
inline constexpr Settings GAME_SETTINGS{};

bool operator==(const Settings& a, const Settings& b);

// $XDG_CONFIG_HOME/tolvo-racer when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/tolvo-racer; empty when neither is set
std::string settings_dir();
// the settings file in settings_dir(); empty when there is no such folder
std::string settings_path();

// The settings as the file keeps them, and back. settings_text writes a key that is not
// nameable() as the game's own for its control. parse_settings reads a file of this version or
// a newer one for what it knows: a line naming a setting or a control it does not know is passed
// over, as is a key whose name it does not know or that no control may take (that control keeps
// its key). A control given no key, or a name that is not UTF-8 or names a key that is not
// nameable(), has the game's own key. Anything else that is not a setting's line (a value out of
// range, a line cut short, another file) is damage: false, with the line and what is wrong with
// it. Race controls left sharing a key all go back to the game's own keys.
std::string settings_text(const Settings& settings);
bool parse_settings(const std::string& text, Settings& settings, std::string& why);

// Reads the settings from settings_path() at start-up: true when they were kept there. No file
// gives the game's own settings and no message. A damaged or unreadable file gives them too; it
// is moved aside as settings.bad, or settings.bad.2 and on while the older ones are there, and
// `message` is one line for stderr saying so. The temporary files of writers killed mid-save are
// swept away first.
bool load_settings(Settings& settings, std::string& message);

// The settings kept in settings_path(), read and nothing else (a damaged file is left where it
// is): false, and the game's own, when there are none to read.
bool peek_settings(Settings& settings);

// How long a save at the close waits for another copy's lock on the settings (ms), well within
// the time the game has to answer a request to end.
constexpr int SETTINGS_CLOSING_WAIT_MS = 300;

// Keeps `settings` in settings_path(), making its folder first, through a symbolic link to where
// it leads. Two copies of the game may keep one file: what this copy changed since it last read
// or kept the file (the keys as one) is written over what the file holds now, and every other
// setting is left as another copy kept it; one copy at a time, under settings.lock beside it.
// While another copy holds that lock the save is put off (false, `message` empty, and
// settings_put_off() true) to be tried again at the next chance; `closing`, it waits for the lock
// a short while and then saves without it. False when it cannot; `message` is then one line for
// stderr the first time saving fails in this run, and empty after.
bool save_settings(const Settings& settings, std::string& message, bool closing = false);
// the last save was put off for another copy's lock
bool settings_put_off();
// This run's memory of the settings file (what was read or kept, a failure told, a save put off)
// forgotten, as at start-up: for tests only
void forget_told_settings_failure();
