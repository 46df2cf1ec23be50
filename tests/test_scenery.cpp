// What stands on each view board in a real frame, as the scenery's drawings record it: the
// roadside objects by code and board, the rivals on their boards with their steering frames, the
// player's car on view board 10 after that board's rivals, and the head-up display's texts.

#include <gtest/gtest.h>
#include <vector>

#include "game/boundary.h"
#include "game/hud.h"
#include "game_fixture.h"
#include "scene/scenery.h"
#include "state/clock.h"

namespace {

std::vector<SceneryDraw> drawn;
void spy(const SceneryDraw& d) { drawn.push_back(d); }

class Scenery : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare_game();
        for (int c = 1; c < CAR; c++)
            car_y[c] = 2000; // every rival out of view
        mycar = 0;
    }
    void TearDown() override { scenery_spy = nullptr; }

    // one frame drawn from the given position, with the draws it made
    void frame_at(double pos) {
        car_y[0] = pos;
        drawn.clear();
        scenery_spy                   = spy;
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        run_frame(screen.s, keys);
        scenery_spy = nullptr;
    }
    static bool is_cliff(SDL_Surface* img) {
        for (int code = 5; code <= 9; code++)
            if (img == img_obj[code]) return true;
        return false;
    }
    static int car_picture(SDL_Surface* img) {
        for (int e = 0; e < CAR_IMAGES; e++)
            if (img == img_car[e]) return e;
        return -1;
    }
    Screen screen;
};

TEST_F(Scenery, RoadsideObjectsStandWhereTheirCodesSay) {
    for (double pos : {0.0, 250.0, 3290.0}) {
        frame_at(pos);
        int guards = 0, seas = 0, cliffs = 0, boats = 0;
        for (const SceneryDraw& d : drawn) {
            int n = course_board(pos + d.board);
            if (d.img == img_sea) {
                seas++;
                EXPECT_EQ(object_left[n], 9) << "board " << d.board;
                EXPECT_EQ(d.sc, 0); // copied unscaled
            } else if (d.img == img_obj[2] || d.img == img_obj[3]) {
                guards++;
                EXPECT_EQ(d.img, img_obj[object_left[n]]);
                EXPECT_DOUBLE_EQ(d.sc, 1.5 * BOARD_W[d.board] / BOARD_W[0]);
            } else if (d.img == img_obj[4]) {
                boats++;
                EXPECT_EQ(object_left[n], 4);
            } else if (is_cliff(d.img)) {
                cliffs++;
                EXPECT_GT(d.board, 40) << "cliffs show only beyond view board 40";
                EXPECT_EQ(d.img, img_obj[object_right[n]]); // right code 9 is a cliff too
                EXPECT_DOUBLE_EQ(d.sc, 0.05 + 1.5 * BOARD_W[d.board] / BOARD_W[0]);
            }
        }
        // every view board 1 to 119 has one left object; cliffs every fourth board beyond 40
        EXPECT_EQ(guards + seas + boats, BOARD - 1) << pos;
        EXPECT_GE(cliffs, 19);
        EXPECT_LE(cliffs, 20);
        EXPECT_EQ(boats, pos == 250.0 || pos == 3290.0 ? 1 : 0) << pos;
    }
}

// the cars drawn in a frame, far to near: board, picture entry (-1 for the shadow) and y
struct CarDraw {
    int board, entry;
    double y, sc;
};

std::vector<CarDraw> car_draws() {
    std::vector<CarDraw> cars;
    for (const SceneryDraw& d : drawn) {
        int entry = -1;
        for (int e = 0; e < CAR_IMAGES && d.img; e++)
            if (d.img == img_car[e]) entry = e;
        if (!d.img || entry >= 0) cars.push_back({d.board, entry, d.y, d.sc});
    }
    return cars;
}

TEST_F(Scenery, RivalsAndThePlayersCarOnTheirBoardsWithTheirFrames) {
    struct {
        double ahead, x;
    } rivals[] = {
        {15.2, 150},  // rival 1 (kind 1): 250 left of the player, its right side shows: frame 4
        {0.5, 400},   // rival 2: on the camera car's own board, not drawn
        {15.9, 700},  // rival 3 (kind 0): 300 to the right on board 15: frame 2, after rival 1
        {10, 400},    // rival 4 (kind 1): on the player's board, before the player's car
        {119.5, 600}, // rival 5 (kind 2): on the farthest board, 200 to the right: frame 2
        {120, 400},   // rival 6: beyond the view, not drawn
    };
    car_x[0]  = 400;
    car_lr[0] = -2;
    for (int c = 1; c <= 6; c++)
        car_y[c] = 100 + rivals[c - 1].ahead, car_x[c] = rivals[c - 1].x;
    frame_at(100);
    std::vector<CarDraw> cars = car_draws();
    const CarDraw expect[]    = {
           {119, 2 * CAR_FRAMES + 2, 0, 0}, // rival 5
           {15, 1 * CAR_FRAMES + 4, 0, 0},  // rival 1
           {15, 0 * CAR_FRAMES + 2, 0, 0},  // rival 3
           {10, 1 * CAR_FRAMES + 3, 0, 0},  // rival 4
           {10, -1, 0, 0},                  // the player's shadow
           {10, 0 * CAR_FRAMES + 1, 0, 0},  // the player's car, steering -2
    };
    ASSERT_EQ(cars.size(), std::size(expect));
    for (size_t k = 0; k < cars.size(); k++) {
        EXPECT_EQ(cars[k].board, expect[k].board) << k;
        EXPECT_EQ(cars[k].entry, expect[k].entry) << k;
    }
    EXPECT_DOUBLE_EQ(cars[4].sc, KINDS[0].shadow_r * BOARD_W[10] / BOARD_W[0]);
    EXPECT_EQ(cars[5].y, cars[4].y); // standing on the road
    EXPECT_DOUBLE_EQ(cars[5].sc, 0.05 + BOARD_W[10] / BOARD_W[0]);
}

TEST_F(Scenery, TheHoveringKindFloatsWithoutAShadowAndFramesStayInRange) {
    mycar     = 5;
    car_x[0]  = 2000; // far off the road, as only the hovering kind can be
    car_lr[0] = 3;
    car_y[1] = 100 + 30, car_x[1] = 50;
    frame_at(100);
    std::vector<CarDraw> cars = car_draws();
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[0].entry, 1 * CAR_FRAMES + 6); // the offset 1950 turns the rival no more than 3
    EXPECT_EQ(cars[1].entry, -1);
    EXPECT_EQ(cars[1].sc, 0); // no shadow
    EXPECT_EQ(cars[2].entry, 5 * CAR_FRAMES + 6);
    EXPECT_DOUBLE_EQ(cars[2].y, cars[1].y - 200); // 200 pixels above the road
}

TEST(Hud, SixTextsForTheGameAsItStands) {
    car_spd[0]                    = 99.75;
    laps                          = 2;
    rec                           = 61.5;
    laptime[0]                    = "0'30.00";
    laptime[1]                    = "0'31.50";
    laptime[2]                    = "0'00.00";
    auto t                        = hud_texts();
    const char* texts[HUD_TEXTS]  = {"99km/h",  "lap 2/3", "time 1'01.50",
                                     "0'30.00", "0'31.50", "0'00.00"};
    const double xy[HUD_TEXTS][2] = {{680, 30}, {100, 30}, {100, 80},
                                     {80, 130}, {80, 170}, {80, 210}};
    for (int k = 0; k < HUD_TEXTS; k++) {
        EXPECT_EQ(t[k].text, texts[k]);
        EXPECT_EQ(t[k].x, xy[k][0]);
        EXPECT_EQ(t[k].y, xy[k][1]);
    }
    car_spd[0] = 0;
    EXPECT_EQ(hud_texts()[0].text, "0km/h");
    reset_clock();
}

// every text of the game fits inside the window where it is drawn
TEST(Hud, TheLongestTextsFitTheWindow) {
    prepare_game();
    struct {
        const char* text;
        double x;
        TTF_Font* font;
    } cases[] = {
        {"lap 0/3", 100, fnt_m},
        {"100'00.00", 80, fnt_s},
        {"time 100'00.00", 100, fnt_s},
        {"600km/h", 680, fnt_m},
        {"Thank you for your playing!", 400, fnt_m},
        {"[S] Select your car", 400, fnt_m},
        {"GOAL!", 400, fnt_l},
    };
    for (auto c : cases) {
        int w, h;
        TTF_SizeUTF8(c.font, c.text, &w, &h);
        EXPECT_GE(c.x - w / 2.0, 0) << c.text;
        EXPECT_LE(c.x + w / 2.0 + 2, 800) << c.text; // with the black twin
    }
}

} // namespace
