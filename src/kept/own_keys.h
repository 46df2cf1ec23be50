// The keys the game answers of its own, around the race controls the player may move: each
// binding by name, with what it does, where, its key and the modifiers it asks. The handlers find
// their keys here; the race controls' refusals and --help's controls are made from the same table.
#pragma once

#include <SDL.h>
#include <string>

// where a binding is answered
enum OwnKeyPlace {
    ANYWHERE,
    OUTSIDE_SCREENS, // in every state of the game, but not while a screen around it is open
    ON_TITLE,        // the title, with no screen open over it
    ON_CAR_SELECT,
    WHILE_PAUSED,
    ON_SETTINGS, // the settings screen, open
    ON_RECORDS,  // the records screen, open
};

enum OwnKeyName {
    FULL_SCREEN_KEY,
    WINDOW_KEY,
    WINDOW_ESCAPE_KEY,
    QUIT_KEY,
    GHOST_KEY,
    CAR_BEFORE_KEY,
    CAR_AFTER_KEY,
    GIVE_UP_KEY,
    OPEN_SETTINGS_KEY,
    OPEN_RECORDS_KEY,
    SETTINGS_UP_KEY,
    SETTINGS_DOWN_KEY,
    SETTINGS_LESS_KEY,
    SETTINGS_MORE_KEY,
    SETTINGS_ENTER_KEY,
    SETTINGS_KEYPAD_ENTER_KEY,
    SETTINGS_LEAVE_KEY,
    RECORDS_UP_KEY,
    RECORDS_DOWN_KEY,
    RECORDS_WATCH_KEY,
    RECORDS_KEYPAD_WATCH_KEY,
    RECORDS_LEAVE_KEY,
    OWN_KEYS,
};

struct OwnKey {
    OwnKeyName name;
    const char* does; // in --help's words, after the key's name
    OwnKeyPlace where;
    SDL_Keycode key;
    Uint16 held;    // modifiers of which one must be held (none: none asked)
    Uint16 refused; // modifiers none of which may be held
    bool by_place;  // also the key at its place where the layout has none typing it (letters)
    bool repeats;   // the keyboard's repeats of a held key answer too
    bool shared;    // a race control may take it too: the arrows, which choose and steer
};

constexpr Uint16 CHORDS = KMOD_CTRL | KMOD_ALT;

// in the order of OwnKeyName
constexpr OwnKey OWN_KEY[OWN_KEYS] = {
    {FULL_SCREEN_KEY, "full screen", ANYWHERE, SDLK_F1, 0, 0, false, true, false},
    {WINDOW_KEY, "the window", ANYWHERE, SDLK_F2, 0, 0, false, true, false},
    {WINDOW_ESCAPE_KEY, "the window", ANYWHERE, SDLK_ESCAPE, 0, 0, false, true, false},
    {QUIT_KEY, "quits", ANYWHERE, SDLK_q, KMOD_CTRL, 0, true, false, false},
    {GHOST_KEY,
     "shows or hides the ghost of your best race with the kind, or the one given with --ghost",
     OUTSIDE_SCREENS, SDLK_g, 0, 0, true, false, false},
    {CAR_BEFORE_KEY, "choose the kind of car", ON_CAR_SELECT, SDLK_LEFT, 0, 0, false, true, true},
    {CAR_AFTER_KEY, "choose the kind of car", ON_CAR_SELECT, SDLK_RIGHT, 0, 0, false, true, true},
    {GIVE_UP_KEY, "gives the race up", WHILE_PAUSED, SDLK_q, 0, 0, true, false, false},
    {OPEN_SETTINGS_KEY, "opens the settings", ON_TITLE, SDLK_o, 0, CHORDS, true, false, false},
    {OPEN_RECORDS_KEY, "the records", ON_TITLE, SDLK_r, 0, CHORDS, true, false, false},
    {SETTINGS_UP_KEY, "choose a line", ON_SETTINGS, SDLK_UP, 0, 0, false, true, true},
    {SETTINGS_DOWN_KEY, "choose a line", ON_SETTINGS, SDLK_DOWN, 0, 0, false, true, true},
    {SETTINGS_LESS_KEY, "change its value", ON_SETTINGS, SDLK_LEFT, 0, 0, false, true, true},
    {SETTINGS_MORE_KEY, "change its value", ON_SETTINGS, SDLK_RIGHT, 0, 0, false, true, true},
    {SETTINGS_ENTER_KEY, "sets a key", ON_SETTINGS, SDLK_RETURN, 0, 0, false, false, false},
    {SETTINGS_KEYPAD_ENTER_KEY, "sets a key", ON_SETTINGS, SDLK_KP_ENTER, 0, 0, false, false,
     false},
    {SETTINGS_LEAVE_KEY, "leaves", ON_SETTINGS, SDLK_BACKSPACE, 0, 0, false, false, false},
    {RECORDS_UP_KEY, "choose", ON_RECORDS, SDLK_UP, 0, CHORDS, false, true, true},
    {RECORDS_DOWN_KEY, "choose", ON_RECORDS, SDLK_DOWN, 0, CHORDS, false, true, true},
    {RECORDS_WATCH_KEY, "watches the best race", ON_RECORDS, SDLK_RETURN, 0, CHORDS, false, false,
     false},
    {RECORDS_KEYPAD_WATCH_KEY, "watches the best race", ON_RECORDS, SDLK_KP_ENTER, 0, CHORDS, false,
     false, false},
    {RECORDS_LEAVE_KEY, "leaves", ON_RECORDS, SDLK_BACKSPACE, 0, CHORDS, false, false, false},
};

// whether `e` is binding `k` pressed: its key, with the modifiers it asks and none it refuses
bool pressed(const SDL_Event& e, OwnKeyName k);

// whether the key pressed is one the game keeps for itself (not shared), found as the game finds
// it: on a layout without Latin letters, the key at G's place is G
bool kept_by_the_game(const SDL_Keysym& pressed);
// whether `key` is the key of a binding the game keeps for itself
bool kept_by_the_game(SDL_Keycode key);

// the binding's key as --help names it, with the modifier it asks: "Ctrl+Q"
std::string own_key_text(OwnKeyName k);
