// Gamepads through SDL's virtual joystick, driving the real merge into the key snapshot: what
// each button, stick and trigger presses in each state, the choice on car select, the confirm
// that does not also start a race, a pad pulled out mid-race, and a whole race with a pad alone.

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assets/audio.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "platform/input/pads.h"
#include "state/clock.h"
#include "state/keys.h"
#include "state/random.h"

namespace {

constexpr Sint16 TRIGGER_REST = -32768; // a trigger's joystick axis let go

// what the virtual pad's motors were told, in order: (low, high) strengths, 0 to 65535
std::vector<std::pair<Uint16, Uint16>> motors;
int feel(void*, Uint16 low, Uint16 high) {
    motors.emplace_back(low, high);
    return 0;
}

class PadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(open_pads(pads)) << SDL_GetError();
        plug_in();
    }
    void TearDown() override {
        close_pads(pads);
        if (joy) SDL_JoystickClose(joy);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void plug_in() {
        SDL_VirtualJoystickDesc d{};
        d.version  = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type     = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes    = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.Rumble   = feel;
        device     = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(device, 0) << SDL_GetError();
        joy = SDL_JoystickOpen(device);
        ASSERT_NE(joy, nullptr);
        for (int a : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            SDL_JoystickSetVirtualAxis(joy, a, TRIGGER_REST);
        events(TITLE);
        int open = 0;
        for (SDL_GameController* c : pads.open)
            open += c != nullptr;
        ASSERT_EQ(open, 1) << "the pad was not opened";
    }

    void pull_out() {
        SDL_JoystickClose(joy);
        joy = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        events(RACE);
    }

    // the pad's state made current, and its events handed to the pads as the platform does
    void events(int state, int chosen = 0) {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            pad_event(pads, e, state, chosen);
    }

    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joy, b, down);
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joy, a, v); }

    // the game's keys held in the merged snapshot, with nothing on the keyboard
    std::vector<GameKey> held_keys(int state) {
        Uint8 keyboard[SDL_NUM_SCANCODES] = {};
        merge_pads(pads, keyboard, keys, state);
        std::vector<GameKey> held_now;
        for (int k = 0; k < GAME_KEYS; k++)
            if (held(keys, GameKey(k))) held_now.push_back(GameKey(k));
        return held_now;
    }

    Pads pads;
    SDL_Joystick* joy = nullptr;
    int device        = -1;
    Uint8 keys[SDL_NUM_SCANCODES];
};

using Keys = std::vector<GameKey>;

struct Input {
    bool is_button;
    int which;
    Sint16 value;
};

constexpr Input press(SDL_GameControllerButton b) { return {true, b, 1}; }
constexpr Input push(SDL_GameControllerAxis a, Sint16 v) { return {false, a, v}; }

} // namespace

// A crash rumbles lightly; a hit every frame for a second holds that one rumble, never stopped
// and started again; it ends once the hits do; and with the setting off nothing rumbles.
TEST_F(PadTest, ACrashRumblesLightlyAndHitsThatGoOnHoldOneRumble) {
    motors.clear();
    Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 1000) {
        rumble_pads(pads, SDL_GetTicks());
        SDL_JoystickUpdate(); // where SDL ends a rumble whose time is up
        SDL_Delay(16);
    }
    ASSERT_FALSE(motors.empty());
    EXPECT_EQ(motors[0], std::make_pair(RUMBLE_LOW, RUMBLE_HIGH));
    EXPECT_LE(std::max(RUMBLE_LOW, RUMBLE_HIGH), 0x4000) << "light: a quarter of full strength";
    EXPECT_EQ(motors.size(), 1u) << "stopped or started again while the hits went on";
    SDL_Delay(RUMBLE_MS + 50);
    SDL_JoystickUpdate();
    EXPECT_EQ(motors.back(), std::make_pair(Uint16(0), Uint16(0))) << "still rumbling";

    motors.clear();
    pads.rumble = false;
    rumble_pads(pads, SDL_GetTicks() + 10000);
    SDL_JoystickUpdate();
    EXPECT_TRUE(motors.empty());
}

// every crash sound the game plays reaches the hook the pads rumble by; none of a race replayed
// with its sounds held (the ghost's)
int crashes_felt = 0;
TEST(CrashHook, EachCrashPlayedIsFeltButNoneWhileSoundsAreHeld) {
    crash_hook = [] { crashes_felt++; };
    play_crash();
    play_crash();
    bool was = hold_sounds(true);
    play_crash();
    hold_sounds(was);
    crash_hook = nullptr;
    EXPECT_EQ(crashes_felt, 2);
}

TEST_F(PadTest, WhatEachInputPressesInEachState) {
    const struct {
        const char* what;
        int state;
        Input in;
        Keys want;
    } cases[] = {
        {"stick right", RACE, push(SDL_CONTROLLER_AXIS_LEFTX, 20000), {KEY_RIGHT}},
        {"stick left", RACE, push(SDL_CONTROLLER_AXIS_LEFTX, -20000), {KEY_LEFT}},
        {"stick within the dead zone", RACE, push(SDL_CONTROLLER_AXIS_LEFTX, 9000), {}},
        {"stick in the countdown", COUNTDOWN, push(SDL_CONTROLLER_AXIS_LEFTX, 32767), {KEY_RIGHT}},
        {"right trigger", RACE, push(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), {KEY_A}},
        {"left trigger", RACE, push(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), {KEY_Z}},
        {"south button", RACE, press(SDL_CONTROLLER_BUTTON_A), {KEY_A}},
        {"east button", RACE, press(SDL_CONTROLLER_BUTTON_B), {KEY_Z}},
        {"d-pad left", RACE, press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {KEY_LEFT}},
        {"d-pad right", GOAL, press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {KEY_RIGHT}},
        {"Start in the race (it pauses)", RACE, press(SDL_CONTROLLER_BUTTON_START), {}},
        {"Start on the title", TITLE, press(SDL_CONTROLLER_BUTTON_START), {KEY_A}},
        {"south on the title", TITLE, press(SDL_CONTROLLER_BUTTON_A), {KEY_A}},
        {"north on the title", TITLE, press(SDL_CONTROLLER_BUTTON_Y), {KEY_S}},
        {"stick on the title", TITLE, push(SDL_CONTROLLER_AXIS_LEFTX, 32767), {}},
        {"south on car select", CAR_SELECT, press(SDL_CONTROLLER_BUTTON_A), {KEY_RETURN}},
        {"Start on car select", CAR_SELECT, press(SDL_CONTROLLER_BUTTON_START), {KEY_RETURN}},
        {"east on car select", CAR_SELECT, press(SDL_CONTROLLER_BUTTON_B), {}},
    };
    for (const auto& c : cases) {
        if (c.in.is_button)
            button(SDL_GameControllerButton(c.in.which), true);
        else
            axis(SDL_GameControllerAxis(c.in.which), c.in.value);
        events(c.state);
        EXPECT_EQ(held_keys(c.state), c.want) << c.what;
        // let go: nothing stays held
        if (c.in.is_button)
            button(SDL_GameControllerButton(c.in.which), false);
        else
            axis(SDL_GameControllerAxis(c.in.which),
                 c.in.which == SDL_CONTROLLER_AXIS_LEFTX ? 0 : TRIGGER_REST);
        events(c.state);
        EXPECT_EQ(held_keys(c.state), Keys{}) << c.what << ", let go";
    }
}

TEST_F(PadTest, TheChoiceMovesThroughTheKindsOnCarSelect) {
    const struct {
        int chosen;
        SDL_GameControllerButton b;
        GameKey want; // the digit held for one frame
    } moves[] = {
        {2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_4},
        {2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_2},
        {4, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KEY_6},
        {5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_6},
        {0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KEY_1},
    };
    for (const auto& m : moves) {
        button(m.b, true);
        events(CAR_SELECT, m.chosen);
        EXPECT_EQ(held_keys(CAR_SELECT), Keys{m.want}) << "from kind " << m.chosen;
        EXPECT_EQ(held_keys(CAR_SELECT), Keys{}) << "one frame only";
        button(m.b, false);
        events(CAR_SELECT, m.chosen);
    }
    // on the title the same buttons choose nothing
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    events(TITLE, 2);
    EXPECT_EQ(held_keys(TITLE), Keys{});
}

TEST_F(PadTest, TheConfirmDoesNotStartARaceToo) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    events(CAR_SELECT);
    EXPECT_EQ(held_keys(CAR_SELECT), Keys{KEY_RETURN});
    events(TITLE); // still held when the title comes
    EXPECT_EQ(held_keys(TITLE), Keys{});
    EXPECT_EQ(held_keys(TITLE), Keys{});
    button(SDL_CONTROLLER_BUTTON_A, false);
    events(TITLE);
    EXPECT_EQ(held_keys(TITLE), Keys{});
    button(SDL_CONTROLLER_BUTTON_A, true); // pressed anew: a race
    events(TITLE);
    EXPECT_EQ(held_keys(TITLE), Keys{KEY_A});
}

TEST_F(PadTest, APadPulledOutMidRaceLeavesNoKeyHeld) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    events(RACE);
    EXPECT_EQ(held_keys(RACE), (Keys{KEY_A, KEY_RIGHT}));
    pull_out();
    EXPECT_EQ(held_keys(RACE), Keys{});
    plug_in(); // and back in: it drives again
    button(SDL_CONTROLLER_BUTTON_B, true);
    events(RACE);
    EXPECT_EQ(held_keys(RACE), Keys{KEY_Z});
}

TEST_F(PadTest, AWholeRaceWithAPadAlone) {
    seed_random(5);
    prepare_game();
    reset_clock();
    mycar = 0;
    Screen screen;
    Uint8 keyboard[SDL_NUM_SCANCODES] = {};
    // a frame with the pad's state as it is now, its events handed over first
    auto frame = [&] {
        events(idx, mycar);
        merge_pads(pads, keyboard, keys, idx);
        ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    };
    // a button pressed for a frame and let go for one
    auto tap = [&](SDL_GameControllerButton b) {
        button(b, true);
        frame();
        button(b, false);
        frame();
    };
    // car select with the north button, the jet craft (the sixth kind, which has no box) by the
    // d-pad and a shoulder, confirmed with Start, and a race from the title with the south button
    tap(SDL_CONTROLLER_BUTTON_Y);
    ASSERT_EQ(idx, CAR_SELECT);
    for (int i = 0; i < 4; i++)
        tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(mycar, 5);
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(idx, TITLE);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(idx, COUNTDOWN);
    for (int f = 0; f < 20000 && idx != GOAL; f++) {
        // the pad does what the tests' driver would: south held, the stick for the arrows
        Uint8 wanted[SDL_NUM_SCANCODES];
        autopilot(wanted);
        button(SDL_CONTROLLER_BUTTON_A, true);
        axis(SDL_CONTROLLER_AXIS_LEFTX, held(wanted, KEY_LEFT)    ? -32768
                                        : held(wanted, KEY_RIGHT) ? 32767
                                                                  : 0);
        frame();
    }
    EXPECT_EQ(idx, GOAL);
    EXPECT_EQ(laps, LAPS);
}
