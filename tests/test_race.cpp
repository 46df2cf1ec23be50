// Races frame by frame through the real frame function: the countdown and "Go!", the race
// music and the goal tunes at their frames, the goal in the same frame as the last lap, the
// return to the title, and a whole game of six races ending in the closing sequence.

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assets/audio.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "scene/draw.h"
#include "state/clock.h"
#include "state/random.h"

namespace {

std::vector<std::string> texts;
std::vector<std::string> sounds; // "load FILE", "repeat", "once", "stop"

void note_text(const char* t, double, double) { texts.push_back(t); }
void note_sound(SoundCall call, const char* path) {
    const char* names[] = {"crash", "load", "repeat", "once", "stop"};
    if (call == SOUND_CRASH) return;
    sounds.push_back(std::string(names[call]) + (path ? std::string(" ") + path : ""));
}

class Race : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare_game();
        seed_random(21);
        mycar = 0;
        w1 = w2 = w3 = w4 = w5 = w6 = 0;
        text_spy                    = note_text;
        sound_spy                   = note_sound;
    }
    void TearDown() override {
        text_spy  = nullptr;
        sound_spy = nullptr;
        idx       = TITLE;
    }
    FrameResult frame(std::initializer_list<GameKey> held = {}) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        for (GameKey k : held)
            keys[scancode_of(k)] = 1;
        return frame_with(keys);
    }
    FrameResult frame_with(const Uint8* keys) {
        texts.clear();
        sounds.clear();
        return run_frame(screen.s, keys);
    }
    bool drew(const char* t) const {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    // starts a race from the title: the countdown's first frame
    void start() {
        idx = TITLE;
        frame({KEY_A});
    }
    Screen screen;
};

TEST_F(Race, TheCountdownShowsThreeTwoOneThenGo) {
    start();
    EXPECT_EQ(idx, COUNTDOWN);
    EXPECT_EQ(tmr, 0);
    EXPECT_TRUE(drew("3"));
    struct {
        int tmr;
        const char* digit;
    } shown[] = {{59, "3"}, {60, "2"}, {119, "2"}, {120, "1"}, {178, "1"}};
    for (auto s : shown) {
        while (tmr < s.tmr - 1)
            frame();
        double y = car_y[0];
        frame();
        EXPECT_EQ(tmr, s.tmr);
        EXPECT_TRUE(drew(s.digit)) << s.tmr;
        EXPECT_EQ(texts.size(), 7u) << s.tmr; // the display's six texts and the digit
        EXPECT_EQ(car_y[0], y);               // nothing moves during the countdown
        EXPECT_TRUE(sounds.empty());
    }
    frame(); // tmr 179: "1", the race music, "Go!" over it, and the clock already counting
    EXPECT_TRUE(drew("1"));
    EXPECT_TRUE(drew("Go!"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"load sound_pr/bgm_0.ogg", "repeat"}));
    EXPECT_EQ(idx, RACE);
    EXPECT_EQ(tmr, 0);
    EXPECT_EQ(rec, TICK);
    for (int f = 1; f <= 60; f++) {
        frame();
        EXPECT_EQ(drew("Go!"), tmr < 60) << tmr; // the race's first 60 frames only
    }
}

TEST_F(Race, TheLastLapAndTheGoalsFirstFrameShareAFrame) {
    start();
    while (idx == COUNTDOWN)
        frame();
    laps       = 2;
    car_y[0]   = 4678.5;
    car_spd[0] = 200;
    frame({KEY_A});
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(idx, GOAL);
    EXPECT_EQ(tmr, 0);
    EXPECT_TRUE(drew("GOAL!"));
    EXPECT_EQ(w1, 1);
    EXPECT_DOUBLE_EQ(car_spd[0], 203 * 0.96); // accelerated by the race, then coasting
}

TEST_F(Race, TheGoalTunesPlayAtTheirFrames) {
    struct {
        int kind;
        std::vector<std::string> at_30;
    } cases[] = {
        {0, {"load sound_pr/abayo.ogg", "once"}},
        {1, {"once"}}, // no tune of its own: the race music once more
        {2, {"load sound_pr/tonndemonai.ogg", "once"}},
        {3, {"load sound_pr/oyaku.ogg", "once"}},
        {4, {"load sound_pr/jyaane.ogg", "once"}},
        {5, {"once"}},
    };
    for (auto& c : cases) {
        SetUp();
        mycar = c.kind;
        idx   = GOAL;
        tmr   = -1; // the goal's frame 0 comes next
        for (int f = 0; f <= 481; f++) {
            frame();
            EXPECT_EQ(tmr, f);
            if (f == 1)
                EXPECT_EQ(sounds, std::vector<std::string>{"stop"});
            else if (f == 30)
                EXPECT_EQ(sounds, c.at_30) << c.kind;
            else
                EXPECT_TRUE(sounds.empty()) << f;
            EXPECT_EQ(idx, f > 480 ? TITLE : GOAL);
        }
        frame();
        EXPECT_TRUE(drew("[A] Start game")); // the title from the next frame on
    }
}

// minutes and seconds of a lap record
double seconds(const std::string& t) {
    int m = 0, s = 0, h = 0;
    std::sscanf(t.c_str(), "%d'%d.%d", &m, &s, &h);
    return m * 60 + s + h / 100.0;
}

TEST_F(Race, AWholeGameOfSixRacesEndsInTheClosingSequence) {
    const GameKey digit[CAR_KINDS] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6};
    Uint8 keys[SDL_NUM_SCANCODES];
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        SCOPED_TRACE(kind);
        frame({KEY_S}); // choose the kind on car select, back to the title
        frame({digit[kind]});
        frame({KEY_RETURN});
        frame();
        ASSERT_EQ(mycar, kind);
        ASSERT_EQ(idx, TITLE);
        frame({KEY_A});
        int frames = 0;
        while (idx != GOAL && frames++ < 30000) {
            autopilot(keys);
            frame_with(keys);
        }
        ASSERT_EQ(idx, GOAL) << "the race did not end";
        EXPECT_LT(frames, 20000);
        for (const std::string& lap : laptime) {
            EXPECT_GE(seconds(lap), 12.99) << lap; // 4680 boards at 6 a frame take 13 s
            EXPECT_LT(seconds(lap), 150) << lap;
        }
        EXPECT_NEAR(seconds(laptime[0]) + seconds(laptime[1]) + seconds(laptime[2]), rec, 0.05);
        if (kind < CAR_KINDS - 1) {
            while (idx == GOAL)
                EXPECT_EQ(frame(), FRAME_SHOW);
            continue;
        }
        // the sixth finish: the thanks, the curtain from goal frame 241, the end at 481
        FrameResult r = FRAME_SHOW;
        while (r == FRAME_SHOW) {
            r = frame();
            EXPECT_TRUE(drew("Thank you for your playing!"));
            EXPECT_FALSE(drew("GOAL!"));
            bool curtain = std::equal(static_cast<Uint32*>(img_maku->pixels),
                                      static_cast<Uint32*>(img_maku->pixels) + 800 * 600,
                                      static_cast<Uint32*>(screen.s->pixels));
            if (r == FRAME_SHOW) {
                EXPECT_EQ(curtain, tmr > 240) << tmr;
            }
        }
        EXPECT_EQ(r, FRAME_END);
        EXPECT_EQ(tmr, 481);
        EXPECT_EQ(idx, GOAL); // the game ends without going back to the title
    }
}

} // namespace
