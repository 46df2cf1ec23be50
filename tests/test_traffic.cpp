// The rivals' traffic, frame by frame: the minimum pace, straightening at the road's limits, the
// re-steering schedule, the wrap at the end of the course, and every way a collision can go.

#include <gtest/gtest.h>

#include "assets/audio.h"
#include "cars/cars.h"
#include "cars/traffic.h"
#include "course/course.h"
#include "state/globals.h"
#include "state/random.h"

namespace {

constexpr int QUIET_TMR = 1000; // 1000 % 120 is 40: no car re-steers in such a frame

int crashes = 0;
void count_crash(SoundCall call, const char*) { crashes += call == SOUND_CRASH; }

class Traffic : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random(3);
        for (int i = 0; i < CAR; i++) // every car parked far apart, straight, at a steady 100
            car_x[i] = 400, car_y[i] = 100 + 150 * i, car_lr[i] = 0, car_spd[i] = 100;
        idx       = TITLE;
        mycar     = 0;
        tmr       = QUIET_TMR;
        crashes   = 0;
        laps      = 0;
        sound_spy = count_crash;
    }
    void TearDown() override {
        sound_spy = nullptr;
        idx       = TITLE;
    }
};

TEST_F(Traffic, ARivalAtTheLeftLimitStraightensWithinThreeFrames) {
    car_x[1] = 50, car_lr[1] = -3, car_spd[1] = 150;
    const double xs[] = {50, 50, 50, 50};
    const int lrs[]   = {-2, -1, 0, 0};
    for (int f = 0; f < 4; f++) {
        move_car(1);
        EXPECT_EQ(car_x[1], xs[f]) << f;
        EXPECT_EQ(car_lr[1], lrs[f]) << f;
    }
    car_x[2] = 750, car_lr[2] = 3; // the same at the right limit
    move_car(1);
    EXPECT_EQ(car_x[2], 750);
    EXPECT_EQ(car_lr[2], 2);
}

TEST_F(Traffic, AStandingCarClimbsTo102InThirtyFourFramesAndKeepsIt) {
    car_spd[1] = 0;
    for (int f = 1; f <= 40; f++) {
        move_car(1);
        EXPECT_EQ(car_spd[1], f <= 34 ? 3 * f : 102) << f;
    }
}

TEST_F(Traffic, EachCarReSteersOnlyInFramesOfItsOwnPhase) {
    int changes[CAR] = {};
    for (tmr = 0; tmr < 2 * 120; tmr++) {
        int before[CAR];
        std::copy(car_lr, car_lr + CAR, before);
        for (int i = 0; i < CAR; i++)
            car_x[i] = 400; // keep every car clear of the limits
        move_car(0);
        for (int i = 0; i < CAR; i++)
            if (car_lr[i] != before[i]) {
                EXPECT_EQ(tmr % 120, i) << "car " << i << " at tmr " << tmr;
                changes[i]++;
            }
    }
    int changed = 0;
    for (int c : changes)
        changed += c > 0;
    EXPECT_GT(changed, 10); // the draws do change the steering (1 in 3 draws is 0)
}

TEST_F(Traffic, CarsWrapOnceAtTheEndOfTheCourseWithoutALap) {
    car_y[1] = 4679.5, car_spd[1] = 100;
    car_y[2] = 4678.5, car_spd[2] = 50; // speeds up to 53 first
    move_car(1);
    EXPECT_DOUBLE_EQ(car_y[1], 0.5);
    EXPECT_NEAR(car_y[2], -0.97, 1e-9);
    EXPECT_EQ(laps, 0);
}

// the player's reference for collisions: 10 boards ahead of the viewpoint, round the loop
void place_player(double y, double x, double spd) { car_y[0] = y, car_x[0] = x, car_spd[0] = spd; }

TEST_F(Traffic, AHitPushesBothCarsApartAndExchangesCutSpeeds) {
    idx = RACE;
    place_player(100, 400, 250);
    car_x[1] = 460, car_y[1] = 108.5, car_spd[1] = 150; // moves to 110: 60 right, level
    move_car(1);
    EXPECT_DOUBLE_EQ(car_x[0], 400 - 60 / 4.0);
    EXPECT_DOUBLE_EQ(car_x[1], 460 + 60 / 20.0);
    EXPECT_DOUBLE_EQ(car_spd[0], 0.3 * 150);
    EXPECT_DOUBLE_EQ(car_spd[1], 0.3 * 250);
    EXPECT_EQ(crashes, 1);
    // still overlapping in the next frame: hit again; the rival, now below 100, first gains 3
    move_car(1);
    EXPECT_EQ(crashes, 2);
    EXPECT_DOUBLE_EQ(car_spd[0], 0.3 * (0.3 * 250 + 3));
    EXPECT_DOUBLE_EQ(car_spd[1], 0.3 * (0.3 * 150));
}

TEST_F(Traffic, TwoRivalsHitInIndexOrder) {
    idx = RACE;
    place_player(100, 400, 200);
    car_x[1] = 420, car_y[1] = 109, car_spd[1] = 100;
    car_x[2] = 380, car_y[2] = 109, car_spd[2] = 180;
    move_car(1);
    EXPECT_EQ(crashes, 2);
    EXPECT_DOUBLE_EQ(car_spd[1], 0.3 * 200);         // took the player's speed
    EXPECT_DOUBLE_EQ(car_spd[2], 0.3 * (0.3 * 100)); // took what the first hit left
    EXPECT_DOUBLE_EQ(car_spd[0], 0.3 * 180);
    EXPECT_DOUBLE_EQ(car_x[0], 400 - 20 / 4.0 - (380 - 395) / 4.0); // pushed by both, in turn
}

TEST_F(Traffic, WhenThereIsNoHit) {
    struct {
        const char* why;
        int state, kind;
        double player_y, rival_x, rival_y;
    } cases[] = {
        {"across the seam", RACE, 0, 4665, 400, 1},    // reference 4675, rival at 2: 7 apart
        {"the hovering kind", RACE, 5, 100, 400, 109}, // passes through
        {"outside a race", TITLE, 0, 100, 400, 109},
        {"the goal", GOAL, 0, 100, 400, 109},
        {"just too far across", RACE, 0, 100, 500.5, 109},
        {"just too far along", RACE, 0, 100, 400, 119.1},
    };
    for (auto c : cases) {
        SetUp();
        idx   = c.state;
        mycar = c.kind;
        place_player(c.player_y, 400, 200);
        car_x[1] = c.rival_x, car_y[1] = c.rival_y, car_spd[1] = 100;
        move_car(1);
        EXPECT_EQ(crashes, 0) << c.why;
        EXPECT_EQ(car_spd[0], 200) << c.why;
    }
}

TEST_F(Traffic, TheEdgesOfTheHitBoxCountAndCarsAbreastAreNotPushed) {
    struct {
        double rival_x, rival_y; // after the rival's move of 1 board
        double player_x;         // the player's car after the push
    } cases[] = {
        {500, 120, 375}, // 100 across and 10 along: a hit
        {300, 100, 425}, // -100 and -10
        {400, 110, 400}, // abreast: no push, the speeds still change hands
    };
    for (auto c : cases) {
        SetUp();
        idx = RACE;
        place_player(100, 400, 200);
        car_x[1] = c.rival_x, car_y[1] = c.rival_y - 1, car_spd[1] = 100;
        move_car(1);
        EXPECT_EQ(crashes, 1) << c.rival_x << "," << c.rival_y;
        EXPECT_DOUBLE_EQ(car_x[0], c.player_x);
        EXPECT_DOUBLE_EQ(car_spd[0], 30);
    }
}

} // namespace
