// The settings screen's keys and buttons: O (or a pad's Back) opens it from the title only; the
// arrows (or the d-pad) choose lines and change values within their range; Return on a key line
// takes the next key, swapped with a control that had it, and never one the game keeps for
// itself; restoring the defaults keeps the car; Backspace, the pad's B or "Back" leave. Its
// picture names every line, each within the screen and clear of the others.

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game_fixture.h"
#include "platform/settings_screen.h"
#include "render/draw.h"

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
                             "press a key", "Restore defaults", "Back"})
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

} // namespace
