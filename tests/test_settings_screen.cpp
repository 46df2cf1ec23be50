// The settings screen's keys and buttons: O (or a pad's Back) opens it from the title only; the
// arrows (or the d-pad) choose lines and change values within their range; Return on a key line
// takes the next key, swapped with a control that had it (every control with every other), and
// never one the game keeps for itself (every one of them, and the Ctrl and Alt chords) nor one
// without a name, saying why; the View line shows the view in force, this run's from the command
// line marked so, and the Picture line the picture in force the same way; restoring the defaults
// keeps the car; Backspace, the pad's B or "Back" leave.
// Its picture names every line, each within the screen and clear of the others. Neither it nor
// the records screen keeps a copy of the frame it stands over.

#include <SDL.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "allocated.h"
#include "game_fixture.h"
#include "kept/own_keys.h"
#include "platform/screens/records_screen.h"
#include "platform/screens/settings_screen.h"
#include "render/view.h"
#include "scene/draw.h"
#include "state/globals.h"

namespace {

SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type           = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event button(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type           = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(b);
    return e;
}

class SettingsScreens : public ::testing::Test {
  protected:
    void TearDown() override { close_settings(screen); }
    // the events in turn, on the title; what the last one did
    SettingsAction events(std::initializer_list<SDL_Event> es, int state = TITLE) {
        SettingsAction a = SETTINGS_NOTHING;
        for (const SDL_Event& e : es) {
            a = settings_event(screen, settings, e, state);
            if (a == SETTINGS_OPEN) screen.on = true; // as open_settings, without a picture
        }
        return a;
    }
    // the screen open on line `line`
    void on_line(int line) {
        screen.on   = true;
        screen.line = line;
    }
    SettingsScreen screen;
    Settings settings;
};

TEST_F(SettingsScreens, ItOpensFromTheTitleOnly) {
    for (int state : {COUNTDOWN, RACE, GOAL, CAR_SELECT})
        EXPECT_EQ(events({key(SDLK_o)}, state), SETTINGS_NOTHING) << "state " << state;
    EXPECT_EQ(events({key(SDLK_o)}), SETTINGS_OPEN);
    screen.on = false;
    EXPECT_EQ(events({button(SDL_CONTROLLER_BUTTON_BACK)}), SETTINGS_OPEN);
}

TEST_F(SettingsScreens, LinesAreChosenAndValuesChangedWithinTheirRange) {
    on_line(MUSIC_LINE);
    EXPECT_EQ(events({key(SDLK_RIGHT)}), SETTINGS_NOTHING) << "10 is the top";
    EXPECT_EQ(events({key(SDLK_LEFT), key(SDLK_LEFT)}), SETTINGS_VOLUME);
    EXPECT_EQ(settings.music, 8);
    for (int i = 0; i < 15; i++)
        events({key(SDLK_LEFT)});
    EXPECT_EQ(settings.music, 0);
    events({button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    EXPECT_EQ(screen.line, EFFECTS_LINE);
    EXPECT_EQ(settings.effects, 9);
    EXPECT_EQ(events({key(SDLK_DOWN), key(SDLK_RIGHT)}), SETTINGS_CHANGED);
    EXPECT_TRUE(settings.fullscreen);
    events({key(SDLK_DOWN), key(SDLK_RETURN), key(SDLK_DOWN), key(SDLK_LEFT)});
    EXPECT_FALSE(settings.ghost);
    EXPECT_FALSE(settings.rumble);
    on_line(MUSIC_LINE);
    events({key(SDLK_UP)});
    EXPECT_EQ(screen.line, BACK_LINE) << "from the first line up to the last";
    events({key(SDLK_DOWN)});
    EXPECT_EQ(screen.line, MUSIC_LINE);
}

TEST_F(SettingsScreens, AKeyLineTakesTheNextKeySwappedWithAControlThatHadIt) {
    on_line(key_line(ACCELERATE));
    EXPECT_EQ(events({key(SDLK_RETURN)}), SETTINGS_NOTHING);
    EXPECT_TRUE(screen.waiting_key);
    EXPECT_EQ(events({key(SDLK_UP)}), SETTINGS_CHANGED);
    EXPECT_FALSE(screen.waiting_key);
    EXPECT_EQ(settings.keys[ACCELERATE], SDLK_UP);

    on_line(key_line(BRAKE)); // steer left's key: the two swap
    events({key(SDLK_RETURN), key(SDLK_LEFT)});
    EXPECT_EQ(settings.keys[BRAKE], SDLK_LEFT);
    EXPECT_EQ(settings.keys[STEER_LEFT], SDLK_z);

    Settings before = settings; // keys the game keeps for itself are never taken
    for (SDL_Keycode reserved : {SDLK_ESCAPE, SDLK_F1, SDLK_F2, SDLK_g, SDLK_o, SDLK_BACKSPACE}) {
        on_line(key_line(PAUSE));
        events({key(SDLK_RETURN), key(reserved)});
        EXPECT_TRUE(settings == before) << SDL_GetKeyName(reserved);
        EXPECT_FALSE(screen.waiting_key);
    }
    SDL_Event ctrl_q      = key(SDLK_q);
    ctrl_q.key.keysym.mod = KMOD_LCTRL;
    events({key(SDLK_RETURN), ctrl_q});
    EXPECT_TRUE(settings == before) << "Ctrl+Q";
    for (int a = 0; a < RACE_CONTROLS; a++)
        for (int b = a + 1; b < RACE_CONTROLS; b++)
            EXPECT_NE(settings.keys[a], settings.keys[b]);
}

// Every key the game keeps for itself, and every chord with Ctrl or Alt, on every key line:
// refused, each control keeping its key, the screen no longer waiting and saying why.
TEST_F(SettingsScreens, NoKeyLineTakesAKeyTheGameKeeps) {
    struct Press {
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode at;
        Uint16 mod;
    };
    auto at = [](SDL_Keycode k) { return SDL_GetScancodeFromName(SDL_GetKeyName(k)); };
    std::vector<Press> presses = {{"G's place on a Russian keyboard", 0x43f, SDL_SCANCODE_G, 0}};
    for (const OwnKey& b : OWN_KEY) // every key the game keeps, with the modifier it asks
        if (!b.shared)
            presses.push_back({"a key the game keeps", b.key, at(b.key),
                               Uint16(b.held & (KMOD_LCTRL | KMOD_LALT | KMOD_LSHIFT))});
    for (Uint16 mod : {KMOD_LCTRL, KMOD_RCTRL, KMOD_LALT, KMOD_RALT})
        for (SDL_Keycode k : {SDLK_q, SDLK_x, SDLK_UP, SDLK_SPACE})
            presses.push_back({"a chord", k, at(k), mod});
    const Settings before;
    for (int c = 0; c < RACE_CONTROLS; c++)
        for (const Press& p : presses) {
            settings = before;
            on_line(key_line(RaceControl(c)));
            SDL_Event e           = key(p.sym);
            e.key.keysym.scancode = p.at;
            e.key.keysym.mod      = p.mod;
            events({key(SDLK_RETURN), e});
            EXPECT_TRUE(settings == before)
                << p.what << " " << SDL_GetKeyName(p.sym) << " mod " << p.mod << " on line " << c;
            EXPECT_FALSE(screen.waiting_key);
            EXPECT_NE(screen.note, nullptr) << p.what;
        }
}

// A key another control has, on each control's line: the two swap, and the five controls still
// have five keys, the same five.
TEST_F(SettingsScreens, AKeyTakenFromAnotherControlSwapsWithIt) {
    const Settings before;
    for (int mine = 0; mine < RACE_CONTROLS; mine++)
        for (int other = 0; other < RACE_CONTROLS; other++) {
            if (other == mine) continue;
            settings = before;
            on_line(key_line(RaceControl(mine)));
            events({key(SDLK_RETURN), key(before.keys[other])});
            EXPECT_EQ(settings.keys[mine], before.keys[other]) << mine << " took " << other;
            EXPECT_EQ(settings.keys[other], before.keys[mine]) << other << " took " << mine;
            std::vector<SDL_Keycode> now(settings.keys, settings.keys + RACE_CONTROLS),
                was(before.keys, before.keys + RACE_CONTROLS);
            std::sort(now.begin(), now.end());
            std::sort(was.begin(), was.end());
            EXPECT_EQ(now, was) << "one key each, no two sharing, after " << mine << " took "
                                << other << "'s";
        }
}

// the texts a drawing of the screen shows
std::vector<std::string> texts_of(SettingsScreen& screen, const Settings& settings);

// Keys SDL has no name for (Hangul, Hanja, Henkan, Muhenkan, an unknown key) could not be kept
// by their names: refused, with a word in the hint's place until the next press.
TEST_F(SettingsScreens, AKeyWithoutANameIsRefusedWithAWord) {
    prepare_game();
    const Settings before;
    for (SDL_Scancode at : {SDL_SCANCODE_LANG1, SDL_SCANCODE_LANG2, SDL_SCANCODE_INTERNATIONAL4,
                            SDL_SCANCODE_INTERNATIONAL5, SDL_SCANCODE_UNKNOWN}) {
        SDL_Event e = key(at == SDL_SCANCODE_UNKNOWN ? SDLK_UNKNOWN : SDL_SCANCODE_TO_KEYCODE(at));
        e.key.keysym.scancode = at;
        ASSERT_STREQ(SDL_GetKeyName(e.key.keysym.sym), "") << "scan code " << at;
        settings = before;
        on_line(key_line(BRAKE));
        events({key(SDLK_RETURN), e});
        EXPECT_TRUE(settings == before) << "scan code " << at;
        EXPECT_FALSE(screen.waiting_key);
        std::vector<std::string> shown = texts_of(screen, settings);
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [](const std::string& t) { return t.find("no name") != t.npos; }),
                  shown.end())
            << "scan code " << at;
        events({key(SDLK_DOWN)});
        EXPECT_EQ(screen.note, nullptr) << "said until the next press";
    }
}

// --wide or --narrow rule this run over the kept view: the View line shows the view in force,
// marked as this run's; changing it changes what is in force, and keeps it.
TEST_F(SettingsScreens, TheViewLineShowsTheViewInForceThisRun) {
    prepare_game();
    const struct {
        const char* what;
        bool given, wide_given, kept_wide;
        const char* shown;
        bool wide_after; // in force and kept after Right on the line
    } CASES[] = {
        {"the kept view", false, false, true, "wide", false},
        {"--wide over the kept 4:3", true, true, false, "wide (this run)", false},
        {"--narrow over the kept wide", true, false, true, "as designed (4:3) (this run)", true},
        {"--wide over the kept wide", true, true, true, "wide (this run)", false},
    };
    for (const auto& c : CASES) {
        close_settings(screen);
        screen               = SettingsScreen{};
        screen.view_this_run = c.given;
        screen.wide_this_run = c.wide_given;
        settings.wide        = c.kept_wide;
        on_line(VIEW_LINE);
        std::vector<std::string> shown = texts_of(screen, settings);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << c.what;
        EXPECT_EQ(view_in_force(screen, settings), c.given ? c.wide_given : c.kept_wide) << c.what;
        events({key(SDLK_RIGHT)});
        EXPECT_EQ(view_in_force(screen, settings), c.wide_after) << c.what;
        EXPECT_EQ(settings.wide, c.wide_after) << c.what << ": kept";
        shown = texts_of(screen, settings);
        EXPECT_EQ(std::find_if(shown.begin(), shown.end(),
                               [](const std::string& t) { return t.find("this run") != t.npos; }),
                  shown.end())
            << c.what << ": the player's own choice now";
    }
}

// --sharp or --classic rule this run over the kept picture, as the view's options do: the
// Picture line shows the picture in force, marked as this run's; changing it (Left, Right or
// Return) changes what is in force, and keeps it.
TEST_F(SettingsScreens, ThePictureLineShowsThePictureInForceThisRun) {
    prepare_game();
    const struct {
        const char* what;
        bool given, sharp_given, kept_sharp;
        SDL_Keycode press;
        const char* shown;
        bool sharp_after; // in force and kept after the press
    } CASES[] = {
        {"the kept sharp picture", false, false, true, SDLK_RIGHT, "sharp", false},
        {"the kept classic picture", false, false, false, SDLK_LEFT, "classic", true},
        {"--sharp over the kept classic", true, true, false, SDLK_RETURN, "sharp (this run)",
         false},
        {"--classic over the kept sharp", true, false, true, SDLK_RIGHT, "classic (this run)",
         true},
        {"--classic over the kept classic", true, false, false, SDLK_LEFT, "classic (this run)",
         true},
    };
    for (const auto& c : CASES) {
        close_settings(screen);
        screen                  = SettingsScreen{};
        screen.picture_this_run = c.given;
        screen.sharp_this_run   = c.sharp_given;
        settings                = Settings{};
        settings.sharp          = c.kept_sharp;
        on_line(PICTURE_LINE);
        std::vector<std::string> shown = texts_of(screen, settings);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << c.what;
        EXPECT_EQ(sharp_in_force(screen, settings), c.given ? c.sharp_given : c.kept_sharp)
            << c.what;
        EXPECT_EQ(events({key(c.press)}), SETTINGS_CHANGED) << c.what;
        EXPECT_EQ(sharp_in_force(screen, settings), c.sharp_after) << c.what;
        EXPECT_EQ(settings.sharp, c.sharp_after) << c.what << ": kept";
        shown = texts_of(screen, settings);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.sharp_after ? "sharp" : "classic"),
                  shown.end())
            << c.what << ": the player's own choice now";
    }
    // restoring the defaults: sharp, and this run's picture forgotten
    screen.picture_this_run = true, screen.sharp_this_run = false, settings.sharp = false;
    on_line(DEFAULTS_LINE);
    events({key(SDLK_RETURN)});
    EXPECT_TRUE(sharp_in_force(screen, settings));
    EXPECT_FALSE(screen.picture_this_run);
}

TEST_F(SettingsScreens, RestoringTheDefaultsKeepsTheCarAndLeavingClosesIt) {
    settings.music = 2, settings.ghost = false, settings.keys[BRAKE] = SDLK_x, settings.car = 4;
    on_line(DEFAULTS_LINE);
    EXPECT_EQ(events({key(SDLK_RETURN)}), SETTINGS_VOLUME);
    Settings want;
    want.car = 4;
    EXPECT_TRUE(settings == want);
    on_line(BACK_LINE);
    EXPECT_EQ(events({key(SDLK_RETURN)}), SETTINGS_CLOSE);
    on_line(GHOST_LINE);
    EXPECT_EQ(events({key(SDLK_BACKSPACE)}), SETTINGS_CLOSE);
    EXPECT_EQ(events({button(SDL_CONTROLLER_BUTTON_B)}), SETTINGS_CLOSE);
    EXPECT_EQ(events({key(SDLK_ESCAPE)}), SETTINGS_NOTHING) << "Escape is the window's";
}

std::vector<std::string> drawn;
std::vector<SDL_Rect> boxes;
void note_text(const char* t, double x, double y) {
    drawn.push_back(t);
    int w = 0, h = 0;
    TTF_SizeUTF8(std::string(t) == "Settings" ? fnt_m : fnt_s, t, &w, &h);
    boxes.push_back({int(x - w / 2.0), int(y - h / 2.0), w, h});
}

std::vector<std::string> texts_of(SettingsScreen& screen, const Settings& settings) {
    Screen shot;
    text_spy = note_text;
    draw_settings(shot.s, screen, settings);
    text_spy                       = nullptr;
    std::vector<std::string> shown = drawn;
    drawn.clear();
    boxes.clear();
    return shown;
}

TEST_F(SettingsScreens, ItsPictureNamesEveryLineWithinTheScreen) {
    prepare_game();
    Screen shot;
    settings.keys[BRAKE] = SDLK_LSHIFT; // a long key name
    open_settings(screen);
    screen.line        = key_line(PAUSE);
    screen.waiting_key = true;
    text_spy           = note_text;
    draw_settings(shot.s, screen, settings);
    text_spy = nullptr;
    for (const char* want : {"Settings", "Music volume", "10", "Effects volume", "Left Shift",
                             "press a key", "Picture", "sharp", "View", "Restore defaults", "Back"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), want), drawn.end()) << want;
    for (size_t i = 0; i < boxes.size(); i++) {
        EXPECT_GE(boxes[i].x, 0) << drawn[i];
        EXPECT_LE(boxes[i].x + boxes[i].w, 800) << drawn[i];
        for (size_t j = i + 1; j < boxes.size(); j++)
            EXPECT_FALSE(SDL_HasIntersection(&boxes[i], &boxes[j]))
                << "\"" << drawn[i] << "\" and \"" << drawn[j] << "\"";
    }
    if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
        SDL_SaveBMP(shot.s, (std::string(dir) + "/settings.bmp").c_str());
}

// On the sharp picture at 1440 by 1080 the settings and the records screens keep no copy of the
// frame they stand over (5.9 MB there, 33 MB at 3840 by 2160): open and drawn twice, they hold
// no more than before they opened (once a first showing made their texts and faces).
TEST(ScreensAroundTheGame, KeepNoCopyOfTheFrame) {
    prepare_sharp_game();
    Screen screen{SDL_PIXELFORMAT_ARGB8888, 1440, 1080};
    const long frame = long(screen.s->pitch) * screen.s->h;
    SettingsScreen settings_screen;
    Settings settings;
    RecordsScreen records_screen;
    Records records;
    const bool kept[CAR_KINDS] = {};
    struct {
        const char* name;
        std::function<void()> open, draw, close;
    } screens[] = {
        {"settings", [&] { open_settings(settings_screen); },
         [&] { draw_settings(screen.s, settings_screen, settings); },
         [&] { close_settings(settings_screen); }},
        {"records", [&] { open_records(records_screen, 0, kept); },
         [&] { draw_records(screen.s, records_screen, records); },
         [&] { close_records(records_screen); }},
    };
    for (auto& s : screens) {
        s.open(), s.draw(), s.close();
        long before = long(allocated());
        s.open(), s.draw(), s.draw();
        EXPECT_LT(long(allocated()) - before, frame / 8) << s.name << " open";
        s.close();
    }
}

} // namespace
