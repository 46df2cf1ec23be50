// The player's place among the 30 cars: the standing compared over a table of positions (lapped
// rivals, ties on the grid, the last board before the line), the ordinal words 1st to 30th, the
// player's car counted past the line before the viewpoint, and a race followed frame by frame:
// the grid at the countdown, a rival's laps counted at the line, the place frozen at the goal.

#include <gtest/gtest.h>
#include <string>

#include "course/course.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "kept/standing.h"
#include "state/clock.h"
#include "state/keys.h"
#include "state/random.h"

namespace {

// the player on `me`, every rival far behind on its first lap but those given
struct Field {
    CarStanding cars[CAR];
    explicit Field(CarStanding me) {
        cars[0] = me;
        for (int i = 1; i < CAR; i++)
            cars[i] = {0, 0, 200.0 + i};
    }
};

TEST(Standing, PlaceOverATableOfPositions) {
    struct Case {
        const char* what;
        CarStanding me;
        std::vector<CarStanding> rivals; // entries 1 on; the rest far behind
        int place;
    };
    const Case cases[] = {
        {"alone in front", {1, 500, PLCAR_Y}, {}, 1},
        {"a rival a board ahead", {1, 500, PLCAR_Y}, {{1, 501, 300}}, 2},
        {"a rival a board behind", {1, 500, PLCAR_Y}, {{1, 499, 300}}, 1},
        {"a lapped rival further along the course", {1, 500, PLCAR_Y}, {{0, 4000, 300}}, 1},
        {"a rival a lap up, nearer the start", {0, 4000, PLCAR_Y}, {{1, 3, 300}}, 2},
        {"level, the rival ahead on the grid", {1, 500, PLCAR_Y}, {{1, 500, 300}}, 2},
        {"level, the rival behind on the grid", {1, 500, 300}, {{1, 500, PLCAR_Y}}, 1},
        {"the last board before the line against the first after it",
         {0, CMAX - 0.5, PLCAR_Y},
         {{1, 0.25, 300}},
         2},
        {"the first board after the line against the last before it",
         {1, 0.25, PLCAR_Y},
         {{0, CMAX - 0.5, 300}},
         1},
        {"a fraction of a board decides", {2, 1000.5, PLCAR_Y}, {{2, 1000.25, 4000}}, 1},
    };
    for (const Case& c : cases) {
        Field f(c.me);
        for (size_t i = 0; i < c.rivals.size(); i++)
            f.cars[i + 1] = c.rivals[i];
        EXPECT_EQ(place_among(f.cars), c.place) << c.what;
    }
    // every rival ahead: the last place; every one level on the grid's order behind: the first
    Field last({0, PLCAR_Y, PLCAR_Y});
    for (int i = 1; i < CAR; i++)
        last.cars[i] = {0, 200.0 + i, 200.0 + i};
    EXPECT_EQ(place_among(last.cars), CAR);
}

TEST(Standing, OrdinalWords) {
    const char* const WORDS[] = {
        "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th",
        "11th", "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th",
        "21st", "22nd", "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th",
    };
    for (int n = 1; n <= CAR; n++)
        EXPECT_EQ(ordinal(n), WORDS[n - 1]);
    EXPECT_EQ(ordinal(111), "111th");
    EXPECT_EQ(ordinal(101), "101st");
}

class Following : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random(5);
        prepare_game();
        reset_clock();
        mycar = 4;
        w1 = w2 = w3 = w4 = w5 = w6 = 0;
    }
    // a frame as the game runs it, the standing followed before it
    void frame(std::initializer_list<GameKey> held = {}) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        for (GameKey g : held)
            keys[scancode_of(g)] = 1;
        follow_standing(watch);
        ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
    }
    StandingWatch watch;
    Screen screen;
};

// The player's car stands PLCAR_Y boards ahead of the viewpoint, so it has crossed the line and
// begun its next lap before the game counts the lap.
TEST_F(Following, ThePlayersCarPastTheLineBeforeTheViewpoint) {
    laps               = 1;
    car_y[0]           = CMAX - PLCAR_Y - 0.5;
    CarStanding before = player_standing();
    EXPECT_EQ(before.laps, 1);
    EXPECT_DOUBLE_EQ(before.y, CMAX - 0.5);
    car_y[0]          = CMAX - PLCAR_Y + 0.5;
    CarStanding after = player_standing();
    EXPECT_EQ(after.laps, 2);
    EXPECT_DOUBLE_EQ(after.y, 0.5);
    EXPECT_TRUE(ahead_of(after, before));
}

TEST_F(Following, ARaceFromTheGridToTheGoal) {
    follow_standing(watch);
    EXPECT_FALSE(watch.on) << "nothing is followed on the title";
    frame({KEY_A});
    frame();
    ASSERT_EQ(idx, COUNTDOWN);
    follow_standing(watch);
    ASSERT_TRUE(watch.on);
    EXPECT_EQ(watch.place, CAR) << "every rival starts further along the course";
    for (int f = 0; f < 179; f++)
        frame();
    ASSERT_EQ(idx, RACE);

    // one rival just before the line: across it, it has a lap more and stays ahead of a player
    // who has gone by its place on the board
    car_y[1]   = CMAX - 1.2;
    car_spd[1] = 150;
    for (int c = 2; c < CAR; c++) // the rest behind the player, far from the line
        car_y[c] = 100, car_spd[c] = 0, car_x[c] = 50;
    for (int c = 1; c < CAR; c++) // moved by hand, not driven there
        watch.last_y[c] = car_y[c];
    car_y[0]   = 200;
    car_spd[0] = 0;
    car_x[0]   = 700;
    frame();
    follow_standing(watch);
    EXPECT_EQ(watch.laps[1], 1);
    EXPECT_LT(car_y[1], 1);
    EXPECT_EQ(watch.place, 2) << "the rival over the line leads";

    // the player a lap up on it: first
    laps = 1;
    frame();
    follow_standing(watch);
    EXPECT_EQ(watch.place, 1);
    follow_standing(watch);
    EXPECT_EQ(watch.laps[1], 1) << "following twice between frames counts no lap twice";

    // the goal: the place as the race ended, whatever happens after
    laps       = LAPS - 1;
    car_y[0]   = CMAX - 2;
    car_spd[0] = 300;
    while (idx != GOAL)
        frame({KEY_A});
    follow_standing(watch);
    EXPECT_TRUE(watch.final);
    EXPECT_EQ(watch.place, 1);
    for (int c = 1; c < CAR; c++) // every rival moved ahead: the finishing place stands
        car_y[c] = 4000, watch.last_y[c] = 4000;
    frame();
    follow_standing(watch);
    EXPECT_EQ(watch.place, 1);
    while (idx == GOAL)
        frame();
    follow_standing(watch);
    EXPECT_FALSE(watch.on);

    // the next race starts from its own grid
    frame({KEY_A});
    follow_standing(watch);
    EXPECT_FALSE(watch.final);
    EXPECT_EQ(watch.place, CAR);
    for (int c = 1; c < CAR; c++)
        EXPECT_EQ(watch.laps[c], 0);
}

} // namespace
