// The player's handling, frame by frame: each kind's acceleration to its own top speed, coasting
// and braking, which key wins, steering even at a standstill, the curve's push, the two edges,
// the hovering kind's freedom, and the lap at the end of the course.

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include "cars/cars.h"
#include "cars/handling.h"
#include "course/course.h"
#include "game/boundary.h"
#include "state/clock.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

struct Keys {
    Uint8 state[SDL_NUM_SCANCODES] = {};
    Keys(std::initializer_list<GameKey> held) {
        for (GameKey k : held)
            state[scancode_of(k)] = 1;
    }
};

class Handling : public ::testing::Test {
  protected:
    void SetUp() override {
        start_game();
        car_x[0] = 400, car_y[0] = 0, car_lr[0] = 0, car_spd[0] = 0;
        mycar = 0;
        idx   = RACE;
        reset_clock();
    }
    void TearDown() override { idx = TITLE; }
};

TEST_F(Handling, AHatchbackAcceleratesToItsTopSpeed) {
    Keys a{KEY_A};
    for (int f = 1; f <= 95; f++) {
        drive_car(a.state);
        EXPECT_EQ(car_spd[0], f <= 93 ? 3 * f : 280) << f; // 279, then 282 is held to 280
    }
}

// Every kind, A held from a standstill, gains its own step a frame up to its own top speed and
// stays there.
TEST_F(Handling, EveryKindAcceleratesToItsOwnTopSpeed) {
    struct {
        const char* kind;
        int step, top;
    } cases[] = {
        {"hatchback", 3, 280},    {"camper van", 3, 260}, {"patrol car", 4, 320},
        {"sports coupe", 3, 260}, {"motorbike", 5, 340},  {"jet craft", 7, 600},
    };
    static_assert(std::size(cases) == CAR_KINDS);
    Keys a{KEY_A};
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        SetUp();
        mycar = kind;
        for (int f = 1; f <= cases[kind].top / cases[kind].step + 10; f++) {
            car_x[0] = 400; // in the road's middle, where no edge costs speed
            drive_car(a.state);
            ASSERT_EQ(car_spd[0], std::min(cases[kind].step * f, cases[kind].top))
                << "the " << cases[kind].kind << " after " << f << " frames";
        }
    }
}

TEST_F(Handling, CoastingAndBrakingStopAtZero) {
    struct {
        std::vector<GameKey> keys;
        double from;
        std::vector<double> speeds;
    } cases[] = {
        {{}, 0.75, {0.5, 0.25, 0, 0}},  // coasting
        {{KEY_Z}, 5, {0, 0}},           // braking
        {{KEY_A, KEY_Z}, 10, {13, 16}}, // both pedals: A wins
    };
    for (auto& c : cases) {
        SetUp();
        Keys keys{};
        for (GameKey k : c.keys)
            keys.state[scancode_of(k)] = 1;
        car_spd[0] = c.from;
        for (double s : c.speeds) {
            drive_car(keys.state);
            EXPECT_DOUBLE_EQ(car_spd[0], s) << c.from;
        }
    }
}

TEST_F(Handling, SteeringMovesTheCarEvenStandingAndLeftWins) {
    Keys left{KEY_LEFT}, both{KEY_LEFT, KEY_RIGHT}, none{};
    const int lrs[] = {-1, -2, -3, -3};
    for (int f = 0; f < 4; f++) {
        drive_car(f % 2 ? both.state : left.state);
        EXPECT_EQ(car_lr[0], lrs[f]);
        EXPECT_DOUBLE_EQ(car_x[0], 400 - 5.0 * (f + 1)); // the kind's hand, 5 a frame
        EXPECT_EQ(car_y[0], 0);                          // standing still along the course
    }
    const int back[] = {-2, -1, 0, 0}; // released: one step a frame back to straight
    for (int lr : back) {
        drive_car(none.state);
        EXPECT_EQ(car_lr[0], lr);
        EXPECT_DOUBLE_EQ(car_x[0], 380); // no sideways move on a straight
    }
    car_spd[0] = 200; // at full lock a held key moves the car 0.06 * speed + hand
    car_lr[0]  = 3;
    Keys right{KEY_RIGHT};
    drive_car(right.state);
    EXPECT_DOUBLE_EQ(car_x[0], 380 + 0.06 * 200 + 5);
}

TEST_F(Handling, TheBendPushesTheCarOutwards) {
    car_y[0]   = 2270; // ten boards on lies board 2280, where the curve is 4
    car_spd[0] = 100;
    Keys none{};
    drive_car(none.state);
    EXPECT_EQ(curve[2280], 4);
    EXPECT_DOUBLE_EQ(car_x[0], 400 - 99.75 * 4 / 50);
    EXPECT_DOUBLE_EQ(car_y[0], 2270 + 0.9975); // taken before the move along the course
}

// from speed 100, one steering step moves the car 4 plus the kind's hand, and coasting leaves
// 99.75 before the edges are tested
TEST_F(Handling, TheEdgesCostSpeedUnlessTheCarEndsExactlyOnThem) {
    struct {
        double x;
        GameKey key;
        int kind;
        double end_x, end_spd;
    } cases[] = {
        {2, KEY_LEFT, 0, 0, 99.75 * 0.75},     // past the left edge: a quarter of the speed
        {798, KEY_RIGHT, 0, 800, 99.75 * 0.9}, // past the right edge: a tenth
        {9, KEY_LEFT, 0, 0, 99.75},            // ending exactly on an edge costs nothing
        {791, KEY_RIGHT, 0, 800, 99.75},
        {2, KEY_LEFT, 5, -8, 99.75}, // the hovering kind leaves the road freely
        {799, KEY_RIGHT, 5, 809, 99.75},
    };
    for (auto c : cases) {
        SetUp();
        mycar    = c.kind;
        car_x[0] = c.x, car_spd[0] = 100;
        Keys keys{c.key};
        drive_car(keys.state);
        EXPECT_DOUBLE_EQ(car_x[0], c.end_x) << c.x << " kind " << c.kind;
        EXPECT_DOUBLE_EQ(car_spd[0], c.end_spd) << c.x << " kind " << c.kind;
    }
}

TEST_F(Handling, ALapCountsWhenTheViewpointPassesTheEnd) {
    mycar      = 2;
    car_y[0]   = 4678;
    car_spd[0] = 300.25; // coasting leaves exactly 300
    rec        = 50;
    Keys none{};
    drive_car(none.state);
    EXPECT_DOUBLE_EQ(car_y[0], 1); // 4681 less a lap
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(laptime[0], "0'50.00");
}

} // namespace
