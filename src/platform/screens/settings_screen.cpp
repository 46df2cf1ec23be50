// The settings screen: what each event does to the chosen line, and the screen's picture.

#include "platform/screens/settings_screen.h"

#include <algorithm>
#include <string>

#include "assets/assets.h"
#include "kept/key_policy.h"
#include "kept/own_keys.h"
#include "platform/screens/backdrop.h"
#include "render/key_names.h"
#include "render/view.h"
#include "scene/draw.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

// each line's words, in the order of SettingsLine
constexpr const char* LABELS[SETTINGS_LINES] = {
    "Music volume", "Effects volume", "Full screen at start", "Ghost", "Pad rumble",
    "Steer left",   "Steer right",    "Accelerate",           "Brake", "Pause",
    "Picture",      "View",           "Restore defaults",     "Back",
};

constexpr int HEADING_Y = 45, FIRST_Y = 92, LINE_STEP = 34, HINT_Y = 575;
constexpr int LABEL_X = 280, VALUE_X = 600;
constexpr int VALUE_ROOM = 2 * (VIEW_W - LINE_MARGIN - VALUE_X); // px: a value centred on VALUE_X
// said in the hint's place when a key line refuses the key pressed
constexpr char KEPT_KEY[]     = "The game keeps that key: choose another";
constexpr char NAMELESS_KEY[] = "That key has no name: choose another";
// the view line's values
constexpr char WIDE[] = "wide", AS_DESIGNED[] = "as designed (4:3)", THIS_RUN[] = " (this run)";
// the picture line's values: drawn at the screen's own pixels, or at 800 by 600 and scaled up
constexpr char SHARP[] = "sharp", CLASSIC[] = "classic";

// what a key or a pad button asks of the screen
enum Ask { ASK_NONE, ASK_UP, ASK_DOWN, ASK_LESS, ASK_MORE, ASK_ENTER, ASK_LEAVE };

Ask ask_of(const SDL_Event& e) {
    struct Press {
        OwnKeyName key;
        Ask ask;
    };
    constexpr Press PRESSES[] = {
        {SETTINGS_UP_KEY, ASK_UP},       {SETTINGS_DOWN_KEY, ASK_DOWN},
        {SETTINGS_LESS_KEY, ASK_LESS},   {SETTINGS_MORE_KEY, ASK_MORE},
        {SETTINGS_ENTER_KEY, ASK_ENTER}, {SETTINGS_KEYPAD_ENTER_KEY, ASK_ENTER},
        {SETTINGS_LEAVE_KEY, ASK_LEAVE},
    };
    if (e.type == SDL_KEYDOWN) {
        for (const Press& p : PRESSES)
            if (pressed(e, p.key)) return p.ask;
        return ASK_NONE;
    }
    if (e.type != SDL_CONTROLLERBUTTONDOWN) return ASK_NONE;
    switch (e.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return ASK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return ASK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return ASK_LESS;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return ASK_MORE;
    case SDL_CONTROLLER_BUTTON_A:
        return ASK_ENTER;
    case SDL_CONTROLLER_BUTTON_B:
        return ASK_LEAVE;
    default:
        return ASK_NONE;
    }
}

bool opens(const SDL_Event& e) {
    return pressed(e, OPEN_SETTINGS_KEY) ||
           (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK);
}

// the key pressed for the chosen control: taken, swapped with a control that had it; a key no
// control may take, or one without a name to keep it by, leaves every key as it was and says so
SettingsAction take_key(SettingsScreen& s, Settings& settings, const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return SETTINGS_NOTHING;
    s.waiting_key   = false;
    SDL_Keycode key = e.key.keysym.sym;
    if (kept_by_the_game(e.key.keysym) || !may_take(key, e.key.keysym.mod))
        s.note = KEPT_KEY;
    else if (!nameable(key))
        s.note = NAMELESS_KEY;
    if (s.note) return SETTINGS_CHANGED;
    SDL_Keycode* keys = settings.keys;
    SDL_Keycode& mine = keys[s.line - FIRST_KEY_LINE];
    std::replace(keys, keys + RACE_CONTROLS, key, mine); // a control that had it takes mine
    mine = key;
    return SETTINGS_CHANGED;
}

// Left or Right on the chosen line
SettingsAction change(SettingsScreen& s, Settings& settings, int by) {
    switch (s.line) {
    case MUSIC_LINE:
    case EFFECTS_LINE: {
        int& volume = s.line == MUSIC_LINE ? settings.music : settings.effects;
        int was     = volume;
        volume      = std::clamp(volume + by, 0, VOLUME_STEPS);
        return volume == was ? SETTINGS_NOTHING : SETTINGS_VOLUME;
    }
    case FULL_SCREEN_LINE:
        settings.fullscreen = !settings.fullscreen;
        return SETTINGS_CHANGED;
    case VIEW_LINE: // from the view in force: the player sees it change
        settings.wide   = !view_in_force(s, settings);
        s.view_this_run = false;
        return SETTINGS_CHANGED;
    case PICTURE_LINE: // the same way
        settings.sharp     = !sharp_in_force(s, settings);
        s.picture_this_run = false;
        return SETTINGS_CHANGED;
    case GHOST_LINE:
        settings.ghost = !settings.ghost;
        return SETTINGS_CHANGED;
    case RUMBLE_LINE:
        settings.rumble = !settings.rumble;
        return SETTINGS_CHANGED;
    default:
        return SETTINGS_NOTHING;
    }
}

// Return on the chosen line
SettingsAction enter(SettingsScreen& s, Settings& settings) {
    if (s.line >= FIRST_KEY_LINE && s.line < FIRST_KEY_LINE + int(RACE_CONTROLS)) {
        s.waiting_key = true;
        return SETTINGS_NOTHING;
    }
    if (s.line == DEFAULTS_LINE) {
        Settings was = settings; // the car and the window's size are no settings of this screen
        settings     = Settings{};
        settings.car = was.car;
        settings.window_w = was.window_w, settings.window_h = was.window_h;
        s.view_this_run    = false; // every line as the game comes
        s.picture_this_run = false;
        return SETTINGS_VOLUME;
    }
    if (s.line == BACK_LINE) return SETTINGS_CLOSE;
    return change(s, settings, +1); // a toggle flips; a volume goes up
}

// what the foot of the screen says of the keys
std::string hint() {
    return own_key_text(SETTINGS_ENTER_KEY) + ": set a key    " + own_key_text(SETTINGS_LEAVE_KEY) +
           ": back";
}

std::string value_of(const SettingsScreen& s, const Settings& settings, int line) {
    auto on_off = [](bool on) { return std::string(on ? "on" : "off"); };
    switch (line) {
    case MUSIC_LINE:
        return std::to_string(settings.music);
    case EFFECTS_LINE:
        return std::to_string(settings.effects);
    case FULL_SCREEN_LINE:
        return on_off(settings.fullscreen);
    case VIEW_LINE:
        return std::string(view_in_force(s, settings) ? WIDE : AS_DESIGNED) +
               (s.view_this_run ? THIS_RUN : "");
    case PICTURE_LINE:
        return std::string(sharp_in_force(s, settings) ? SHARP : CLASSIC) +
               (s.picture_this_run ? THIS_RUN : "");
    case GHOST_LINE:
        return on_off(settings.ghost);
    case RUMBLE_LINE:
        return on_off(settings.rumble);
    case DEFAULTS_LINE:
    case BACK_LINE:
        return "";
    default:
        if (s.waiting_key && line == s.line) return "press a key";
        SDL_Keycode key = settings.keys[line - FIRST_KEY_LINE];
        return fit_key_names({[key](int most) { return key_name(key, most); }}, fnt_s, VALUE_ROOM);
    }
}

} // namespace

SettingsAction settings_event(SettingsScreen& s, Settings& settings, const SDL_Event& e,
                              int state) {
    if (!s.on) return state == TITLE && opens(e) ? SETTINGS_OPEN : SETTINGS_NOTHING;
    if (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) s.note = nullptr;
    if (s.waiting_key) return take_key(s, settings, e);
    switch (ask_of(e)) {
    case ASK_UP:
        s.line = (s.line + SETTINGS_LINES - 1) % SETTINGS_LINES;
        return SETTINGS_NOTHING;
    case ASK_DOWN:
        s.line = (s.line + 1) % SETTINGS_LINES;
        return SETTINGS_NOTHING;
    case ASK_LESS:
        return change(s, settings, -1);
    case ASK_MORE:
        return change(s, settings, +1);
    case ASK_ENTER:
        return enter(s, settings);
    case ASK_LEAVE:
        return SETTINGS_CLOSE;
    case ASK_NONE:
        return SETTINGS_NOTHING;
    }
    return SETTINGS_NOTHING;
}

bool view_in_force(const SettingsScreen& s, const Settings& settings) {
    return s.view_this_run ? s.wide_this_run : settings.wide;
}

bool sharp_in_force(const SettingsScreen& s, const Settings& settings) {
    return s.picture_this_run ? s.sharp_this_run : settings.sharp;
}

void open_settings(SettingsScreen& s) {
    s.on          = true;
    s.line        = MUSIC_LINE;
    s.waiting_key = false;
    s.note        = nullptr;
}

void close_settings(SettingsScreen& s) {
    s.on          = false;
    s.waiting_key = false;
}

void draw_settings(SDL_Surface* screen, SettingsScreen& s, const Settings& settings) {
    draw_scene_backdrop(screen);
    draw_text(screen, "Settings", CENTRE_X, HEADING_Y, YELLOW, fnt_m);
    for (int line = 0; line < SETTINGS_LINES; line++) {
        Colour c          = line == s.line ? YELLOW : WHITE;
        int y             = FIRST_Y + line * LINE_STEP;
        std::string value = value_of(s, settings, line);
        if (value.empty()) {
            draw_text(screen, LABELS[line], CENTRE_X, y, c, fnt_s);
            continue;
        }
        draw_text(screen, LABELS[line], LABEL_X, y, c, fnt_s);
        draw_text(screen, value.c_str(), VALUE_X, y, c, fnt_s);
    }
    if (s.note)
        draw_text(screen, s.note, CENTRE_X, HINT_Y, YELLOW, fnt_s);
    else
        draw_text(screen, hint().c_str(), CENTRE_X, HINT_Y, WHITE, fnt_s);
}
