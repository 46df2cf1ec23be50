// The race controls on the player's keys: in a race the rules' steering, accelerating and
// braking keys are held exactly while the player's keys for them are (a key another control had
// by default included); everywhere else every key means what it always has; and a whole race
// driven on remapped keys ends as the same race on the game's own; the player's pause key pauses.

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input/remap.h"
#include "platform/screens/pause.h"
#include "recorded_race.h"

namespace {

Settings remapped(std::initializer_list<std::pair<RaceControl, SDL_Keycode>> moves) {
    Settings s;
    for (auto [control, key] : moves)
        s.keys[control] = key;
    return s;
}

// the game keys the rules see held
std::vector<GameKey> game_keys_held(const Settings& s, std::initializer_list<SDL_Keycode> held,
                                    int state) {
    Uint8 keyboard[SDL_NUM_SCANCODES] = {}, keys[SDL_NUM_SCANCODES];
    for (SDL_Keycode k : held)
        keyboard[key_place(k)] = 1;
    remap_keys(s.keys, keyboard, keys, state);
    std::vector<GameKey> seen;
    for (int g = 0; g < GAME_KEYS; g++)
        if (keys[scancode_of(GameKey(g))]) seen.push_back(GameKey(g));
    return seen;
}

TEST(Remap, TheRulesSeeTheirKeysHeldByThePlayersKeysForThem) {
    struct Case {
        const char* what;
        Settings settings;
        std::initializer_list<SDL_Keycode> held;
        int state;
        std::vector<GameKey> seen;
    };
    const Settings up      = remapped({{ACCELERATE, SDLK_UP}});
    const Settings swapped = remapped({{STEER_LEFT, SDLK_z}, {BRAKE, SDLK_x}});
    const Case CASES[]     = {
            {"the game's own keys", Settings{}, {SDLK_a, SDLK_LEFT}, RACE, {KEY_A, KEY_LEFT}},
            {"Up accelerates", up, {SDLK_UP}, RACE, {KEY_A}},
            {"A alone no longer accelerates", up, {SDLK_a}, RACE, {}},
            {"on the countdown too", up, {SDLK_UP, SDLK_z}, COUNTDOWN, {KEY_A, KEY_Z}},
            {"the title's A is A", up, {SDLK_a}, TITLE, {KEY_A}},
            {"car select's digits are theirs", up, {SDLK_3}, CAR_SELECT, {KEY_3}},
            {"Z steers left", swapped, {SDLK_z}, RACE, {KEY_LEFT}},
            {"X brakes", swapped, {SDLK_x, SDLK_a}, RACE, {KEY_A, KEY_Z}},
            {"Z brakes again on the title's Return", swapped, {SDLK_z}, TITLE, {KEY_Z}},
            {"Return is still Return", swapped, {SDLK_RETURN}, GOAL, {KEY_RETURN}},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(game_keys_held(c.settings, c.held, c.state), c.seen) << c.what;
}

// The autopilot's race, its keys pressed on the player's keys (Up, Down, J, L) and remapped,
// against the same race on the game's own keys.
TEST(Remap, ARaceDrivenOnRemappedKeysEndsAsOnTheGamesOwn) {
    Settings s = remapped(
        {{STEER_LEFT, SDLK_j}, {STEER_RIGHT, SDLK_l}, {ACCELERATE, SDLK_UP}, {BRAKE, SDLK_DOWN}});
    RaceEnd ends[2];
    for (bool remap : {false, true}) {
        fresh_game(2, 99);
        Screen screen;
        Uint8 keys[SDL_NUM_SCANCODES] = {}, pressed[SDL_NUM_SCANCODES];
        keys[scancode_of(KEY_A)]      = 1;
        run_frame_unseen(keys); // the title's A
        int frames = 0;
        while (racing()) {
            autopilot(keys);
            if (remap) { // what the player presses for what the autopilot holds
                std::memset(pressed, 0, sizeof pressed);
                const GameKey of[] = {KEY_LEFT, KEY_RIGHT, KEY_A, KEY_Z};
                for (int c = 0; c < PAUSE; c++)
                    pressed[key_place(s.keys[c])] = keys[scancode_of(of[c])];
                remap_keys(s.keys, pressed, keys, idx);
            }
            run_frame_unseen(keys);
            frames++;
        }
        ends[remap] = race_end(screen.s, frames);
    }
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_GT(ends[0].frames, 60 * 60) << "a whole race";
}

std::vector<std::string> said_texts;
void note_text(const char* t, double, double) { said_texts.push_back(t); }

// the player's pause key pauses and goes on, P then is only P, and the pause screen names the
// player's keys
TEST(Remap, ThePauseKeyIsThePlayers) {
    auto press = [](SDL_Keycode key) {
        SDL_Event e{};
        e.type           = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    };
    Settings s;
    s.keys[PAUSE] = SDLK_SPACE;
    EXPECT_EQ(pause_action(press(SDLK_SPACE), false, RACE, s), PAUSE_START);
    EXPECT_EQ(pause_action(press(SDLK_SPACE), true, RACE, s), PAUSE_END);
    EXPECT_EQ(pause_action(press(SDLK_p), false, RACE, s), PAUSE_NOTHING);
    prepare_game();
    s.keys[STEER_LEFT] = SDLK_j, s.keys[ACCELERATE] = SDLK_UP;
    Screen screen;
    Pause p;
    text_spy = note_text;
    draw_pause(screen.s, p, s);
    text_spy = nullptr;
    for (const char* want : {"Space or Start: carry on", "J/Right steer, Up speed, Z brake"})
        EXPECT_NE(std::find(said_texts.begin(), said_texts.end(), want), said_texts.end()) << want;
    EXPECT_EQ(pause_action(press(SDLK_p), false, RACE, GAME_SETTINGS), PAUSE_START);
}

// A held through the goal presses nothing on the title until let go; then it starts a race
TEST(Remap, AKeyHeldFromTheGoalPressesNothingOnTheTitleUntilLetGo) {
    HeldOver h;
    Uint8 keys[SDL_NUM_SCANCODES];
    auto frame = [&](bool a_held, int state) {
        std::memset(keys, 0, sizeof keys);
        keys[scancode_of(KEY_A)] = a_held;
        hold_over(h, keys, state);
        return keys[scancode_of(KEY_A)] == 1;
    };
    EXPECT_TRUE(frame(true, RACE));
    EXPECT_TRUE(frame(true, GOAL));
    EXPECT_FALSE(frame(true, TITLE)) << "held from the goal";
    EXPECT_FALSE(frame(true, TITLE)) << "still held";
    EXPECT_FALSE(frame(false, TITLE));
    EXPECT_TRUE(frame(true, TITLE)) << "pressed again: a race";
    EXPECT_TRUE(frame(true, COUNTDOWN));
    EXPECT_FALSE(frame(true, TITLE)) << "held from a race given up";
    EXPECT_FALSE(frame(false, TITLE));
    EXPECT_TRUE(frame(true, CAR_SELECT));
    EXPECT_TRUE(frame(true, TITLE)) << "from car select: held as it always was";
}

} // namespace
