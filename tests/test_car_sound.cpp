// The cars' sounds without a device: the engine's pitch through the gears (climbing within a
// gear, dropping at each change, highest at top speed) and the jet's steady climb; the callback's
// mixing of a small loop (its pitch, its levels eased without a jump, its glide as long at every
// device rate, the pause, the effects' volume, another kind's engine, a rush played once toward
// its side); and what each frame hands over, read from the game's state: nothing on the title
// or while sounds are held, the idle on the countdown, the accelerator's loudness, the edge's
// rumble, a rival passed close; and a kept race played back heard frame for frame as it was
// raced.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

#include "assets/audio.h"
#include "assets/engine_voices.h"
#include "cars/cars.h"
#include "course/course.h"
#include "passing_rival.h"
#include "platform/sound/car_sound.h"
#include "platform/sound/hear_car.h"
#include "recorded_race.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

// ---- The pitch from the speed ------------------------------------------------------------------

TEST(EnginePitch, ClimbsWithinEachGearDropsAtEachChangeAndPeaksAtTopSpeed) {
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        SCOPED_TRACE(kind);
        const EngineVoice& v = ENGINE_VOICES[kind];
        double top_speed     = KINDS[kind].spd_max;
        EXPECT_DOUBLE_EQ(engine_pitch(v, 0, top_speed), 1.0);
        EXPECT_DOUBLE_EQ(engine_pitch(v, top_speed, top_speed), v.top);
        int drops     = 0;
        double before = 1, highest_before_top = 0;
        for (double speed = 0.5; speed <= top_speed; speed += 0.5) {
            double p = engine_pitch(v, speed, top_speed);
            if (p < before) drops++;
            if (speed < top_speed) highest_before_top = std::max(highest_before_top, p);
            before = p;
        }
        // a wheeled kind drops once at each change of gear; the jet never
        EXPECT_EQ(drops, v.gears == 0 ? 0 : v.gears - 1);
        EXPECT_LT(highest_before_top, v.top);
        // above the speeds and beyond: held to the ends
        EXPECT_DOUBLE_EQ(engine_pitch(v, -5, top_speed), 1.0);
        EXPECT_DOUBLE_EQ(engine_pitch(v, top_speed * 2, top_speed), v.top);
    }
}

// ---- The callback's mixing ----------------------------------------------------------------------

constexpr int LOOP = 64; // frames of the fixture's loop: one cycle of a rising ramp

// a loop whose left side rises 0, 1000, ... in one cycle, its right side the same negated, a
// rumble loop of a constant and a rush of four frames
struct Fixture {
    std::vector<int16_t> engine, edge, rush;
    CarSounds sounds;
    Fixture() {
        for (int i = 0; i < LOOP; i++) {
            engine.push_back(int16_t(i * 100));
            engine.push_back(int16_t(-i * 100));
            edge.push_back(1000);
            edge.push_back(1000);
        }
        rush = {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
        for (Pcm& p : sounds.engine)
            p = {engine.data(), LOOP};
        sounds.edge = {edge.data(), LOOP};
        sounds.rush = {rush.data(), 4};
        sounds.rate = 44100;
    }
};

std::vector<float> mix(CarVoice& v, const CarSounds* s, const CarTarget& t, int frames) {
    std::vector<float> out(2 * frames, 0.0f);
    mix_cars(v, s, t, out.data(), frames);
    return out;
}

// the times the left side turns down: the loop's wrap, once a cycle (read between its frames,
// the wrap can take two frames)
int wraps(const std::vector<float>& out) {
    int n        = 0;
    bool falling = false;
    for (size_t i = 2; i < out.size(); i += 2) {
        bool falls = out[i] < out[i - 2];
        n += falls && !falling;
        falling = falls;
    }
    return n;
}

// the loudest frame of `out` between two frames, left side
float loudest(const std::vector<float>& out, int from, int to) {
    float most = 0;
    for (int i = from; i < to; i++)
        most = std::max(most, std::fabs(out[2 * i]));
    return most;
}

TEST(CarMix, TheLoopPlaysAtThePitchAskedAndItsLevelsEaseWithoutAJump) {
    Fixture f;
    struct Case {
        float pitch;
        int cycles; // in 16 loops' length
    };
    for (Case c : {Case{1, 16}, Case{2, 32}, Case{0.5f, 8}, Case{3.5f, 56}}) {
        SCOPED_TRACE(c.pitch);
        CarTarget t;
        t.kind  = 2;
        t.pitch = c.pitch;
        t.gain  = 1;
        CarVoice v;
        v.pitch = c.pitch;
        mix(v, &f.sounds, t, LOOP); // the level eased up from silence
        std::vector<float> out = mix(v, &f.sounds, t, 16 * LOOP);
        EXPECT_NEAR(wraps(out), c.cycles, 1);
        EXPECT_FLOAT_EQ(out[1], -out[0]) << "the sides kept apart";
    }
    // eased up from silence and back down, never switched at once
    CarTarget t;
    t.kind = 0;
    t.gain = 1;
    CarVoice v;
    v.master              = 1; // the effects' volume already up: the engine's own level eases
    std::vector<float> up = mix(v, &f.sounds, t, 4 * LOOP);
    EXPECT_LT(loudest(up, 0, LOOP), loudest(up, 3 * LOOP, 4 * LOOP) / 2) << "jumped to full level";
    t.gain                  = 0;
    std::vector<float> down = mix(v, &f.sounds, t, 4 * LOOP);
    EXPECT_GT(std::fabs(down[2 * 10]), 0.0f) << "cut off instead of eased down";
    EXPECT_EQ(mix(v, &f.sounds, t, LOOP), std::vector<float>(2 * LOOP, 0.0f));
}

// The engine's pitch glides to a new one in the same time whatever rate the device opened at
// (the loops converted to it): the time to close all but 1/e of the way, within a frame of the
// rate, is the one at 44.1 kHz.
TEST(CarMix, ThePitchGlidesInTheSameTimeAtEveryRate) {
    auto glide_seconds = [](int rate) {
        Fixture f;
        f.sounds.rate = rate;
        CarTarget t;
        t.kind  = 1;
        t.gain  = 1;
        t.pitch = 2;
        CarVoice v;
        v.kind    = 1;
        int frame = 0;
        float out[2];
        for (; frame < rate && v.pitch < 2 - 1 / M_E; frame++)
            mix_cars(v, &f.sounds, t, out, 1);
        return double(frame) / rate;
    };
    double at_44 = glide_seconds(44100);
    EXPECT_GT(at_44, 0.01);
    EXPECT_LT(at_44, 0.04);
    for (int rate : {22050, 32000, 48000, 96000}) {
        double seconds = glide_seconds(rate);
        std::printf("the pitch's glide at %d Hz: %.3f ms (44.1 kHz: %.3f ms)\n", rate,
                    1e3 * seconds, 1e3 * at_44);
        EXPECT_NEAR(seconds, at_44, 1.0 / rate + 1.0 / 44100) << rate << " Hz";
    }
}

TEST(CarMix, PauseEffectsVolumeAndNoSoundsSilenceIt) {
    Fixture f;
    struct Case {
        const char* what;
        bool paused;
        float volume;
        bool loaded;
    };
    for (Case c : {Case{"paused", true, 1, true}, Case{"effects at 0", false, 0, true},
                   Case{"no sounds loaded", false, 1, false}}) {
        SCOPED_TRACE(c.what);
        CarTarget t;
        t.kind      = 1;
        t.gain      = 1;
        t.edge_gain = 1;
        t.rushes    = 1;
        t.rush_gain = 1;
        CarVoice v;
        v.master = 1;
        mix(v, &f.sounds, t, LOOP); // playing
        t.paused = c.paused;
        t.volume = c.volume;
        mix(v, c.loaded ? &f.sounds : nullptr, t, LOOP); // eased out
        EXPECT_EQ(mix(v, c.loaded ? &f.sounds : nullptr, t, LOOP),
                  std::vector<float>(2 * LOOP, 0.0f));
    }
    // half the effects' volume is half the sound
    CarTarget t;
    t.kind = 0;
    t.gain = 1;
    CarVoice full, half;
    full.master = 1, half.master = 0.5f;
    full.gain = half.gain = 1;
    t.volume              = 0.5f;
    std::vector<float> h  = mix(half, &f.sounds, t, LOOP);
    t.volume              = 1;
    std::vector<float> a  = mix(full, &f.sounds, t, LOOP);
    for (int i = 0; i < 2 * LOOP; i++)
        EXPECT_FLOAT_EQ(h[i], a[i] / 2);
}

TEST(CarMix, AnotherKindStartsOnlyOnceTheFirstHasFadedOut) {
    Fixture f;
    f.sounds.engine[4] = {f.edge.data(), LOOP}; // kind 4's loop: a constant, told apart
    CarTarget t;
    t.kind = 0;
    t.gain = 1;
    CarVoice v;
    v.master = 1;
    mix(v, &f.sounds, t, LOOP);
    t.kind                  = 4;
    std::vector<float> fade = mix(v, &f.sounds, t, LOOP);
    EXPECT_EQ(v.kind, 0) << "switched while still heard";
    EXPECT_FLOAT_EQ(fade[2 * (LOOP - 1)], 0.0f);
    mix(v, &f.sounds, t, LOOP);
    EXPECT_EQ(v.kind, 4);
    std::vector<float> out = mix(v, &f.sounds, t, LOOP);
    EXPECT_FLOAT_EQ(out[0], 1000.0f);
}

TEST(CarMix, EachRushPlaysOnceTowardItsSide) {
    Fixture f;
    CarTarget t;
    CarVoice v;
    v.master = 1;
    EXPECT_EQ(mix(v, &f.sounds, t, 8), std::vector<float>(16, 0.0f));
    t.rush_gain            = 1;
    t.rush_pan             = 1; // to the right
    t.rushes               = 1;
    std::vector<float> out = mix(v, &f.sounds, t, 8);
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.0f);
        EXPECT_FLOAT_EQ(out[2 * i + 1], 2000.0f);
    }
    for (int i = 4; i < 8; i++)
        EXPECT_FLOAT_EQ(out[2 * i + 1], 0.0f) << "the rush ran on past its end";
    EXPECT_EQ(mix(v, &f.sounds, t, 8), std::vector<float>(16, 0.0f)) << "played twice";
}

// ---- What each frame hands over -----------------------------------------------------------------

class HearCar : public ::testing::Test {
  protected:
    void SetUp() override {
        saved[0] = idx;
        saved[1] = mycar;
        cars_apart();
        car_spd[0] = 0;
        mycar      = 0;
        idx        = RACE;
        hear_cars(CarHeard{});
    }
    void TearDown() override {
        idx   = saved[0];
        mycar = saved[1];
        hold_sounds(false);
        hear_cars(CarHeard{});
    }
    void hear(std::initializer_list<GameKey> held = {}) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        for (GameKey k : held)
            keys[scancode_of(k)] = 1;
        hear_car(ear, keys);
    }
    CarEar ear;
    int saved[2];
};

TEST_F(HearCar, TheEngineFromTheCountdownToTheGoalLouderOnTheAccelerator) {
    struct Case {
        int state;
        double speed;
        bool accelerating;
        int kind; // -1: none heard
        float gain;
        double pitch; // -1: as the speed gives
    };
    const Case cases[] = {
        {TITLE, 100, false, -1, 0, 1},           {CAR_SELECT, 100, false, -1, 0, 1},
        {COUNTDOWN, 0, true, 3, ENGINE_IDLE, 1}, {RACE, 140, true, 3, ENGINE_THROTTLE, -1},
        {RACE, 140, false, 3, ENGINE_COAST, -1}, {GOAL, 90, true, 3, ENGINE_COAST, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        mycar      = 3;
        idx        = c.state;
        car_spd[0] = c.speed;
        if (c.accelerating)
            hear({KEY_A});
        else
            hear({KEY_Z});
        CarHeard h = heard_cars();
        EXPECT_EQ(h.kind, c.kind);
        EXPECT_FLOAT_EQ(h.gain, c.gain);
        double pitch =
            c.pitch < 0 ? engine_pitch(ENGINE_VOICES[3], c.speed, KINDS[3].spd_max) : c.pitch;
        EXPECT_FLOAT_EQ(h.pitch, float(pitch));
    }
}

TEST_F(HearCar, NothingChangesWhileSoundsAreHeld) {
    hear({KEY_A});
    CarHeard before = heard_cars();
    hold_sounds(true);
    idx        = COUNTDOWN; // the ghost's unseen race
    car_spd[0] = 200;
    hear({KEY_A});
    CarHeard after = heard_cars();
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_FLOAT_EQ(after.gain, before.gain);
    EXPECT_FLOAT_EQ(after.pitch, before.pitch);
}

TEST_F(HearCar, TheEdgeRumblesWhereItHoldsTheCar) {
    struct Case {
        int kind;
        double x, speed;
        bool rumbles;
    };
    const Case cases[] = {
        {0, 0, 120, true},
        {0, 800, 120, true},
        {0, 400, 120, false},
        {0, 0, 0, false},               // standing at the edge
        {HOVER_KIND, -300, 300, false}, // the jet is free of the edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        mycar      = c.kind;
        car_x[0]   = c.x;
        car_spd[0] = c.speed;
        hear({KEY_A});
        EXPECT_EQ(heard_cars().edge_gain > 0, c.rumbles);
    }
}

TEST_F(HearCar, ARivalPassedCloseRushesByOnce) {
    struct Case {
        const char* what;
        double across; // the rival's place across from the player's car
        int state;     // the state while it is passed
        int rushes;
    };
    const Case cases[] = {
        {"close, on the right", 120, RACE, 1},
        {"close, on the left", -150, RACE, 1},
        {"far across", 500, RACE, 0},
        {"in the goal", 100, GOAL, 1},
        {"during the countdown", 100, COUNTDOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ear = CarEar{};
        idx = c.state;
        rival_just_ahead(c.across);
        unsigned before = rushes_started();
        hear({KEY_A}); // the first frame heard: no rival has gone by yet
        for (int f = 0; f < 4; f++) {
            overtake_a_frame();
            hear({KEY_A});
        }
        EXPECT_EQ(rushes_started() - before, unsigned(c.rushes));
    }
    // the start grid set afresh in one frame is no rival going by
    ear      = CarEar{};
    idx      = RACE;
    car_x[5] = car_x[0];
    car_y[5] = player_y() + 3;
    hear({KEY_A});
    unsigned before = rushes_started();
    car_y[5]        = player_y() - CMAX / 3.0;
    hear({KEY_A});
    EXPECT_EQ(rushes_started(), before);
}

} // namespace

// ---- A kept race played back --------------------------------------------------------------------

std::vector<CarHeard>* heard_log = nullptr; // what each race and goal frame handed over
CarEar log_ear;

// a frame unseen, and what it makes heard
FrameResult heard_frame(SDL_Surface*, const Uint8* keys) {
    FrameResult r = run_frame_unseen(keys);
    hear_car(log_ear, keys);
    if (heard_log && (idx == RACE || idx == GOAL)) heard_log->push_back(heard_cars());
    return r;
}

TEST(HearCarReplayed, AKeptRaceIsHeardFrameForFrameAsItWasRaced) {
    Screen screen;
    std::vector<CarHeard> raced, replayed;
    fresh_game(2, 5);
    heard_log = &raced;
    RaceEnd end;
    Replay kept = record_race(heard_frame, screen.s, end);
    fresh_game(0, 9); // another kind chosen: the kept race's own is heard
    heard_log = &replayed;
    play_back(kept, heard_frame, screen.s);
    heard_log = nullptr;
    hear_cars(CarHeard{});
    ASSERT_EQ(replayed.size(), raced.size());
    for (size_t f = 0; f < raced.size(); f++) {
        SCOPED_TRACE(f);
        ASSERT_EQ(replayed[f].kind, 2);
        ASSERT_FLOAT_EQ(replayed[f].pitch, raced[f].pitch);
        ASSERT_FLOAT_EQ(replayed[f].gain, raced[f].gain);
        ASSERT_FLOAT_EQ(replayed[f].edge_gain, raced[f].edge_gain);
    }
}
