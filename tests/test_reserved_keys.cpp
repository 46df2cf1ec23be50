// No race control takes a key the game answers of its own. The keys are found by pressing every
// key SDL has a code for, alone and with Shift, Ctrl or Alt, through each handler the game's loop
// gives its events to (the pause, the settings screen closed and open on each of its lines, the
// records screen closed and open, the loop's own keys), in every state of the game; each found is
// then refused by the settings screen and the settings file on every control's line, and named
// in --help; and each is a binding of the game's own keys, every one of which a handler answers.

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "drained.h"
#include "kept/key_policy.h"
#include "kept/own_keys.h"
#include "kept/settings.h"
#include "kept/settings_file.h"
#include "platform/input/loop_keys.h"
#include "platform/run/options.h"
#include "platform/screens/pause.h"
#include "platform/screens/records_screen.h"
#include "platform/screens/settings_screen.h"
#include "sdl_events.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

constexpr int STATES[]  = {TITLE, CAR_SELECT, COUNTDOWN, RACE, GOAL};
constexpr Uint16 MODS[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT};

// every key code SDL has: the characters (its letters are small ones), and the key of each scan
// code
std::vector<SDL_Keycode> every_key() {
    std::vector<SDL_Keycode> keys;
    for (SDL_Keycode c = 1; c < 128; c++)
        if (c < 'A' || c > 'Z') keys.push_back(c);
    for (int s = 1; s < SDL_NUM_SCANCODES; s++)
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(s));
    return keys;
}

// `key` pressed where a US keyboard has it, with `mod` held
SDL_Event pressed(SDL_Keycode key, Uint16 mod) {
    SDL_Event e           = key_down(key, mod);
    e.key.keysym.scancode = key_place(key);
    return e;
}

// the race controls given no keys: what answers then is the game's own
Settings no_keys() {
    Settings s;
    std::fill(std::begin(s.keys), std::end(s.keys), SDLK_UNKNOWN);
    return s;
}

bool pause_answers(const SDL_Event& e) {
    static const Settings none = no_keys();
    for (int state : STATES)
        for (bool paused : {false, true})
            if (pause_action(e, paused, state, none) != PAUSE_NOTHING) return true;
    return false;
}

// open on each line (the volumes halfway, so both ways change them)
bool settings_open_answers(const SDL_Event& e) {
    for (int line = 0; line < SETTINGS_LINES; line++) {
        SettingsScreen s;
        s.on = true, s.line = line;
        Settings settings;
        settings.music = settings.effects = VOLUME_STEPS / 2;
        const Settings before             = settings;
        SettingsAction a                  = settings_event(s, settings, e, TITLE);
        if (a != SETTINGS_NOTHING || s.line != line || s.waiting_key || s.note ||
            !(settings == before))
            return true;
    }
    return false;
}

// closed in every state, and open
bool settings_answer(const SDL_Event& e) {
    for (int state : STATES) {
        SettingsScreen s;
        Settings settings;
        if (settings_event(s, settings, e, state) != SETTINGS_NOTHING) return true;
    }
    return settings_open_answers(e);
}

// open on a kind whose best race is kept
bool records_open_answers(const SDL_Event& e) {
    RecordsScreen s;
    s.on = true, s.kind = 2;
    for (bool& kept : s.replay_kept)
        kept = true;
    return records_event(s, e, TITLE) != RECORDS_NOTHING || s.kind != 2;
}

// closed in every state, and open
bool records_answer(const SDL_Event& e) {
    for (int state : STATES) {
        RecordsScreen s;
        if (records_event(s, e, state) != RECORDS_NOTHING) return true;
    }
    return records_open_answers(e);
}

bool loop_answers(const SDL_Event& e) {
    for (int state : STATES)
        for (bool screen_own : {false, true})
            if (loop_key(e, state, screen_own) != LOOP_NOTHING) return true;
    return false;
}

// whether `text` holds `word` with no letter or digit either side
bool names(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
        size_t end = at + word.size();
        if ((at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) &&
            (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]))))
            return true;
    }
    return false;
}

std::string help_text() {
    char name[] = "tolvo-racer", help[] = "--help";
    char* argv[]   = {name, help, nullptr};
    std::FILE *out = std::tmpfile(), *err = std::tmpfile();
    Options options;
    parse_options(2, argv, options, out, err);
    std::fclose(err);
    return drained(out);
}

// each handler the game's loop gives its events to
bool (*const HANDLERS[])(const SDL_Event&) = {pause_answers, settings_answer, records_answer,
                                              loop_answers};

bool any_answers(const SDL_Event& e) {
    return std::any_of(std::begin(HANDLERS), std::end(HANDLERS), [&e](auto h) { return h(e); });
}

// whether the handler of the place `where` answers `e`: the open screen's on a screen, else any
bool answered_at(OwnKeyPlace where, const SDL_Event& e) {
    if (where == ON_SETTINGS) return settings_open_answers(e);
    if (where == ON_RECORDS) return records_open_answers(e);
    return any_answers(e);
}

// Every key a handler answers, with whatever is held, is a binding of the game's own keys (which
// the race controls, --help and the settings screen are made from), and every binding there is
// answered by a handler: a key answered in a handler of its own is not one the controls refuse.
TEST(ReservedKeys, EveryKeyTheGameAnswersIsOneOfItsBindings) {
    for (SDL_Keycode key : every_key())
        for (Uint16 mod : MODS) {
            SDL_Event e = pressed(key, mod);
            if (!any_answers(e)) continue;
            bool bound = false;
            for (const OwnKey& b : OWN_KEY)
                bound = bound || ::pressed(e, b.name);
            EXPECT_TRUE(bound) << SDL_GetKeyName(key) << " (" << key << ") with the modifiers "
                               << mod << " is answered but is no binding of kept/own_keys.h";
        }
    for (const OwnKey& b : OWN_KEY) {
        Uint16 mod = b.held & (KMOD_LCTRL | KMOD_LALT | KMOD_LSHIFT);
        EXPECT_TRUE(answered_at(b.where, pressed(b.key, mod)))
            << "binding " << b.name << " (" << SDL_GetKeyName(b.key) << ": " << b.does
            << ") is answered by no handler where it is bound";
    }
}

TEST(ReservedKeys, NoRaceControlTakesAKeyTheGameAnswers) {
    struct Handler {
        const char* name;
        bool (*answers)(const SDL_Event&);
        int found;
    } handlers[] = {
        {"the pause", pause_answers, 0},
        {"the settings screen", settings_answer, 0},
        {"the records screen", records_answer, 0},
        {"the loop", loop_answers, 0},
    };
    std::vector<std::pair<SDL_Keycode, Uint16>> kept; // the keys answered, with what was held
    for (SDL_Keycode key : every_key())
        for (Uint16 mod : MODS) {
            bool answered = false;
            for (Handler& h : handlers)
                if (h.answers(pressed(key, mod))) h.found++, answered = true;
            if (answered) kept.emplace_back(key, mod);
        }
    for (const Handler& h : handlers)
        EXPECT_GT(h.found, 0) << h.name << " answered no key: the probe does not reach it";

    const std::string help = help_text();
    for (auto [key, mod] : kept) {
        bool chord = mod & (KMOD_CTRL | KMOD_ALT);
        bool arrow = key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
        // the arrows choose and change on the screens and steer in a race: the controls' to take
        if (arrow && !chord) continue;
        const std::string name = SDL_GetKeyName(key);
        SCOPED_TRACE(name + " (" + std::to_string(key) + ")" +
                     (mod ? " with the modifiers " + std::to_string(mod) : ""));
        for (int c = 0; c < RACE_CONTROLS; c++) {
            SettingsScreen s;
            s.on = true, s.line = key_line(RaceControl(c));
            Settings settings;
            settings_event(s, settings, key_down(SDLK_RETURN), TITLE);
            ASSERT_TRUE(s.waiting_key);
            settings_event(s, settings, pressed(key, mod), TITLE);
            EXPECT_TRUE(settings == GAME_SETTINGS)
                << "the settings screen gave it to " << CONTROL_KEYS[c].name;
            EXPECT_NE(s.note, nullptr);
            if (chord || !nameable(key)) continue;
            Settings read;
            std::string why;
            const std::string line = "key " + std::string(CONTROL_KEYS[c].name) + " " + name;
            ASSERT_TRUE(parse_settings("tolvo-racer settings 1\n" + line + "\n", read, why)) << why;
            EXPECT_EQ(read.keys[c], GAME_SETTINGS.keys[c]) << "the settings file gave it: " << line;
        }
        if (mod == KMOD_NONE) {
            EXPECT_TRUE(names(help, name)) << "--help does not name it";
        }
    }
}

} // namespace
