// The road view: projection of the first frame, the horizon's truncation, the background
// scroll, and pixels of drawn roads (the red start board, stripes, no gap from horizon to bottom).

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game_fixture.h"
#include "render/board.h"
#include "scene/road.h"
#include "state/globals.h"

namespace {

constexpr Uint32 ROAD = 0xffa0a0a0, START = 0xffc00000, STRIPE = 0xffffe000, LANE = 0xffffffff;

class Road : public ::testing::Test {
  protected:
    void SetUp() override { prepare_game(); }
    Uint32 px(int x, int y) const { return screen.at(x, y); }
    Screen screen;
};

// the rows a view board's strip covers in a frame without slopes: from its far edge to its near
double strip_top(const RoadView& v, int i) {
    double sy = v.horizon;
    for (int j = BOARD - 1; j > i; j--)
        sy += BOARD_H[j] * (600 - v.horizon) / 200;
    return sy;
}
double strip_bottom(const RoadView& v, int i) {
    return strip_top(v, i) + BOARD_H[i] * (600 - v.horizon) / 200;
}

TEST_F(Road, FirstFrameProjection) {
    RoadView v = project_road();
    EXPECT_EQ(v.di, 0);
    EXPECT_EQ(v.ud, 0);
    EXPECT_EQ(v.horizon, 400);
    EXPECT_NEAR(v.board_x[BOARD - 1] - 780, -385.04, 0.005); // where the sea goes
    EXPECT_NEAR(v.board_x[BOARD - 1], 394.96, 0.005);        // the farthest far edge
    EXPECT_DOUBLE_EQ(v.board_x[0], -205);                    // the nearest near edge
    EXPECT_DOUBLE_EQ(v.board_x[0] + BOARD_W[0], 1005);
}

// the slope summed over the view decides the horizon, truncated toward zero
TEST_F(Road, HorizonTruncatesTowardZero) {
    double saved[BOARD];
    std::copy(updown, updown + BOARD, saved);
    struct {
        double ud;
        int horizon;
    } cases[] = {{1, 400}, {-2, 400}, {3, 401}, {-3, 399}, {-480, 240}, {480, 560}};
    for (auto c : cases) {
        std::fill(updown, updown + BOARD, 0.0);
        updown[0] = c.ud; // the whole slope on the camera car's own board
        EXPECT_EQ(project_road().horizon, c.horizon) << c.ud;
    }
    std::copy(saved, saved + BOARD, updown);
}

TEST_F(Road, BackgroundScrollsInWholePixelsAndWraps) {
    struct {
        double spd, di;
        int before, after;
    } cases[] = {
        {200, 100, 0, 798}, {200, -100, 0, 2},   {100, 79, 0, 0},
        {200, 280, 5, 798}, {200, -320, 795, 3}, // steps of 7 and -8 across the wrap
        {100, 800, 5, 795}, {100, -800, 795, 5},
    };
    for (auto c : cases) {
        RoadView v{};
        v.di       = c.di;
        car_spd[0] = c.spd;
        vertical   = c.before;
        scroll_background(v);
        EXPECT_EQ(vertical, c.after) << c.spd << " x " << c.di << " from " << c.before;
    }
}

TEST_F(Road, StartBoardIsRedAtViewBoardTwenty) {
    RoadView v = project_road();
    draw_road(screen.s, v, nullptr);
    // the strip of view board 20 spans the rows between its far and near edges
    double sy = v.horizon;
    for (int i = BOARD - 1; i > 20; i--)
        sy += BOARD_H[i] * (600 - v.horizon) / 200;
    int y_far = int(sy + 1), y_near = int(sy + BOARD_H[20] * (600 - v.horizon) / 200);
    ASSERT_LT(y_far, y_near);
    for (int y = y_far; y < y_near; y++) {
        EXPECT_EQ(px(200, y), START) << y; // left of the middle lane line
        EXPECT_EQ(px(400, y), LANE) << y;  // board 20 carries lane lines and edge stripes
    }
    EXPECT_EQ(px(200, y_near + 2), ROAD);
}

// at the start the edge stripes show on view boards 0 to 4 of every ten and the lane lines on
// boards 0 to 10 of every twenty, counted along the course
TEST_F(Road, StripesAndLaneLinesFollowTheBoards) {
    for (double start : {0.0, 7.0}) {
        car_y[0]   = start;
        RoadView v = project_road();
        draw_road(screen.s, v, nullptr);
        for (int i = 2; i <= 50; i++) { // the strip of view board 1 reaches below the screen
            int along = int(start) + i;
            int y     = int((strip_top(v, i) + strip_bottom(v, i)) / 2);
            double ux = v.board_x[i], uw = BOARD_W[i];
            bool stripe = along % 10 <= 4, lane = along % 20 <= 10;
            int stripe_x = int(ux + uw * 0.01); // off the screen's left edge on the nearest boards
            if (stripe_x >= 0) {
                EXPECT_EQ(px(stripe_x, y) == STRIPE, stripe) << "board " << along;
            }
            EXPECT_EQ(px(int(ux + uw * 0.5), y) == LANE, lane) << "board " << along;
            EXPECT_NE(px(int(ux + uw * 0.4), y), LANE) << "board " << along;
        }
    }
}

// for positions all round the course the road leaves no unpainted row from the horizon to the
// bottom edge, and the edge stripes show on boards 0 to 4 of every ten
TEST_F(Road, NoGapFromHorizonToBottomAnywhere) {
    auto is_road = [](Uint32 c) { return c == ROAD || c == START || c == STRIPE || c == LANE; };
    for (double pos = 0; pos < CMAX; pos += 37.3) {
        car_y[0]   = pos;
        RoadView v = project_road();
        draw_road(screen.s, v, nullptr);
        for (int y = v.horizon + 1; y < 600; y++) {
            bool found = false;
            for (int x = 0; x < 800 && !found; x++)
                found = is_road(px(x, y));
            ASSERT_TRUE(found) << "position " << pos << " row " << y;
        }
    }
}

} // namespace
