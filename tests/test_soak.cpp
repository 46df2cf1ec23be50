// A random soak through the real frame function: a seeded keyboard holds and releases the
// game's keys in bursts, the autopilot finishes most races, and after every frame the game's
// promises are checked. When the closing sequence ends a run, a new run of the game begins.
// The memory in use once a whole game has been played (every screen and text drawn) and half the
// frames (at most 100,000) have run is the same as after the last: nothing a frame builds
// outlives it. `make test` plays a short soak that still reaches the closing sequence; `make soak`
// plays a million frames (a tenth of that in the sanitizer build).

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "allocated.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "state/clock.h"
#include "state/keys.h"
#include "state/random.h"

size_t bytes_in_use() { return allocated(); }

#ifndef SOAK_FRAMES
#define SOAK_FRAMES 60000 // about a minute: six races and the closing sequence
#endif

namespace {

// the memory in use is read after a whole game, once half the frames or this many have run
constexpr long SETTLED_BY    = 100000;
constexpr long WHOLE_GAME    = 60000; // from here on a soak reaches the closing sequence
constexpr long FRAMES_A_GOAL = 20000; // and at least a goal in every so many frames
constexpr int MEAN_BURST     = 40;    // frames a key stays held or released, on average

// the game as a new run of the program finds it
void new_run() {
    w1 = w2 = w3 = w4 = w5 = w6 = 0;
    mycar                       = 0;
    reset_clock();
    start_game();
}

// Steers the random keyboard toward the closing sequence: on the title, when the chosen kind
// has already finished in this run, S instead of A; on car select, the first unfinished kind and
// Return.
void work_toward_the_end(Uint8* keys) {
    const GameKey digit[CAR_KINDS] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6};
    const int flags[CAR_KINDS]     = {w1, w2, w3, w4, w5, w6};
    int next                       = 0;
    while (next < CAR_KINDS && flags[next])
        next++;
    if (next == CAR_KINDS) return;
    if (idx == TITLE && flags[mycar]) {
        keys[scancode_of(KEY_A)] = 0;
        keys[scancode_of(KEY_S)] = 1;
    } else if (idx == CAR_SELECT) {
        for (GameKey d : digit)
            keys[scancode_of(d)] = 0;
        keys[scancode_of(digit[next])] = 1;
        keys[scancode_of(KEY_RETURN)]  = 1;
    }
}

// the first promise the game breaks, or nothing
std::string broken_promise() {
    if (idx < TITLE || idx > CAR_SELECT) return "idx out of range";
    for (int i = 0; i < CAR; i++)
        if (car_lr[i] < -3 || car_lr[i] > 3) return "steering beyond full lock";
    for (int i = 1; i < CAR; i++) {
        if (car_x[i] < 50 - 5 || car_x[i] > 750 + 5) return "a rival off its lateral limits";
        if (car_y[i] <= -1 || car_y[i] > CMAX - 1) return "a rival off the course";
        if (car_spd[i] < 0 || car_spd[i] > 200) return "a rival's speed out of range";
    }
    if (car_spd[0] < 0) return "the player's speed below 0";
    if ((idx == RACE || idx == GOAL) && car_spd[0] > KINDS[mycar].spd_max)
        return "the player's speed above the kind's top speed";
    if (laps > LAPS) return "more laps than a race has";
    if (vertical < 0 || vertical > 799) return "background offset out of range";
    if (recbk < 0 || recbk > rec) return "lap reading after the clock";
    return "";
}

// the frames to play: SOAK_FRAMES as built, or TOLVO_SOAK_FRAMES (`make soak` asks for more)
long soak_frames() {
    const char* env = std::getenv("TOLVO_SOAK_FRAMES");
    return env ? std::atol(env) : SOAK_FRAMES;
}

TEST(Soak, RandomFramesKeepEveryPromise) {
    const long FRAMES = soak_frames();
    prepare_game();
    new_run(); // whatever the tests before it left
    seed_random(2024);
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> flip(0, MEAN_BURST - 1);
    const GameKey KEYS_USED[] = {KEY_A, KEY_S, KEY_Z, KEY_1,      KEY_2,    KEY_3,
                                 KEY_4, KEY_5, KEY_6, KEY_RETURN, KEY_LEFT, KEY_RIGHT};
    bool held_now[GAME_KEYS]  = {};
    Uint8 keys[SDL_NUM_SCANCODES];
    Screen screen;
    size_t settled  = 0;
    long settled_at = 0;
    long runs = 0, races = 0, goals = 0, closings = 0, states_seen[5] = {};
    for (long f = 1; f <= FRAMES; f++) {
        for (GameKey k : KEYS_USED)
            if (flip(rng) == 0) held_now[k] = !held_now[k]; // bursts of held and released
        bool driven = idx == RACE && races % 4 != 3;        // three races in four: autopilot
        if (driven) {
            autopilot(keys);
        } else {
            std::fill(keys, keys + SDL_NUM_SCANCODES, 0);
            for (GameKey k : KEYS_USED)
                keys[scancode_of(k)] = held_now[k];
            work_toward_the_end(keys);
        }
        int before      = idx;
        FrameResult end = run_frame(screen.s, keys);
        ASSERT_NE(end, FRAME_FAIL) << frame_error;
        if (before != RACE && idx == RACE) races++;
        if (before != GOAL && idx == GOAL) goals++;
        if (end == FRAME_END) {
            closings++, runs++;
            new_run();
        }
        states_seen[idx]++;
        std::string broken = broken_promise();
        ASSERT_EQ(broken, "") << "frame " << f << ", state " << idx << ", tmr " << tmr;
        if (settled_at == 0 && closings > 0 && f >= std::min(SETTLED_BY, FRAMES / 2)) {
            settled_at = f;
            settled    = bytes_in_use();
        }
    }
    if (settled_at > 0) {
        EXPECT_EQ(bytes_in_use(), settled) << "memory in use grew after frame " << settled_at;
    }
    for (int s = 0; s < 5; s++)
        EXPECT_GT(states_seen[s], 0) << "state " << s << " never seen";
    EXPECT_GE(goals, FRAMES / FRAMES_A_GOAL);
    if (FRAMES >= WHOLE_GAME) {
        EXPECT_GT(closings, 0) << "the closing sequence was never reached";
    }
    std::printf("soak: %ld frames, %ld races, %ld goals, %ld closing sequences; memory %s\n",
                FRAMES, races, goals, closings,
                settled_at ? ("compared from frame " + std::to_string(settled_at)).c_str()
                           : "not compared before a whole game was played");
}

} // namespace
