// The course builder: the blend of the control values, the roadside codes and their counts,
// the board counter, a second build giving exactly the first's tables, and the board a position
// along the loop reads.

#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "course/course.h"
#include "game/boundary.h"
#include "render/board.h"
#include "state/globals.h"

namespace {

// the course as the game's start-up builds it
class Course : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so its tests share the global tables; a test that overwrites
    // them has to rebuild them before it ends.
    static void SetUpTestSuite() { start_game(); }
};

TEST_F(Course, CounterHoldsEveryBoardAfterTheBuild) { EXPECT_EQ(k, CMAX); }

// the four tables and the counter, as numbers
struct Built {
    std::vector<double> curve, updown, left, right;
    int k;
};

// Copies the tables out, since the next build writes over the same global arrays.
Built built_now() {
    return {{curve, curve + CMAX},
            {updown, updown + CMAX},
            {object_left, object_left + CMAX},
            {object_right, object_right + CMAX},
            k};
}

TEST_F(Course, ASecondBuildGivesExactlyTheFirstsTables) {
    Built first = built_now();
    // A build has to set the counter itself: going on from 777 would not end at CMAX again.
    k           = 777; // whatever the tables and the counter hold before it
    // Every entry is filled with junk, so a build that skips a board shows up, for instance one
    // that leaves out the right side's 0 codes and keeps the 7.
    for (int b = 0; b < CMAX; b++)
        curve[b] = updown[b] = 9, object_left[b] = 4, object_right[b] = 7;
    make_course();
    Built second = built_now();
    EXPECT_EQ(second.k, first.k);
    struct {
        const char* table;
        const std::vector<double>& was;
        const std::vector<double>& is;
    } tables[] = {
        {"curve", first.curve, second.curve},
        {"updown", first.updown, second.updown},
        {"object_left", first.left, second.left},
        {"object_right", first.right, second.right},
    };
    for (const auto& t : tables)
        EXPECT_TRUE(t.was == t.is) << t.table;
}

// Board i of a segment mixes its own value with the next one's, weighted (120 - i) and i over 120.
// Board 1559 is i = 119 between 1 and 2: (1 * 1 + 2 * 119) / 120 = 239 / 120. Slope from -6 to 6
// passes 0 at the halfway board, 4380.
TEST_F(Course, CurvatureAndSlopeBlendTowardTheNextSegment) {
    struct {
        const double* table;
        int board;
        double value;
    } cases[] = {
        {curve, 1321, 1.0 / 120},   {curve, 1440, 1},     {curve, 1500, 1.5},
        {curve, 1559, 239.0 / 120}, {updown, 4320, -6},   {updown, 4380, 0},
        {updown, 4440, 6},          {updown, 4559, 0.05}, {curve, 0, 0},
        {curve, CMAX - 1, 0},       {updown, 0, 0},       {updown, CMAX - 1, 0},
    };
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(c.table[c.board], c.value) << "board " << c.board;
    // On a segment's first board the next segment has no weight yet, so the control value comes
    // through exactly.
    for (int s = 0; s < CLEN; s++)
        EXPECT_EQ(curve[BOARD * s], DATA_LR[s]) << "segment " << s;
}

TEST_F(Course, FirstBoardsCarryTheirObjectCodes) {
    const int left[24]  = {2, 3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3};
    const int right[24] = {0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0, 6};
    for (int b = 0; b < 24; b++) {
        EXPECT_EQ(object_left[b], left[b]) << "board " << b;
        EXPECT_EQ(object_right[b], right[b]) << "board " << b;
    }
}

TEST_F(Course, BoatsMarkersSeaAndTheSeam) {
    struct {
        int board, left;
    } cases[] = {{298, 3},  {299, 4},  {300, 2},  {3298, 3}, {3299, 4},
                 {3300, 2}, {4620, 2}, {4674, 9}, {4679, 3}};
    for (auto c : cases)
        EXPECT_EQ(object_left[c.board], c.left) << "board " << c.board;
    EXPECT_EQ(object_right[4679], 5);
}

// Each side's counts add up to the 4680 boards. On the right every fourth board has an object,
// 1170 in all, shared evenly by five codes: 234 each.
TEST_F(Course, ObjectCodesCountAsPlaced) {
    std::map<int, int> left, right;
    for (int b = 0; b < CMAX; b++)
        left[object_left[b]]++, right[object_right[b]]++;
    EXPECT_EQ(left, (std::map<int, int>{{2, 78}, {3, 4210}, {4, 2}, {9, 390}}));
    EXPECT_EQ(right,
              (std::map<int, int>{{0, 3510}, {5, 234}, {6, 234}, {7, 234}, {8, 234}, {9, 234}}));
}

// The fraction is cut toward zero before wrapping: -0.5 reads board 0, where rounding down would
// give -1. Likewise 4680.7 becomes 4680 and wraps to 0.
TEST(CourseBoard, PositionsReadTheirBoardAcrossTheSeam) {
    struct {
        double pos;
        int board;
    } cases[] = {
        {0, 0},
        {4679.9, 4679},
        {4680.7, 0},
        {-0.5, 0},
        {-0.99, 0},
        {4799, 119},
        {-0.3 + 0, 0},
        {-0.3 + 1, 0},
        {-0.3 + 5, 4}, // just after a lap: boards 0 and 1 read 0
        {4600 + 79, 4679},
        {4600 + 80, 0}, // the view runs on over the seam
    };
    for (auto c : cases)
        EXPECT_EQ(course_board(c.pos), c.board) << "position " << c.pos;
}

// The expected values fit w = 10 + (120 - i)² / 12 and h = 3.4 * (120 - i) / 120; at i = 60 that
// is 310 and 1.7.
TEST(BoardTables, ReferenceValues) {
    make_board_tables();
    struct {
        int i;
        double w, h, ud;
    } cases[] = {
        {0, 1210, 3.4, 0},
        {10, 1018.3333333333334, 3.1166666666666667, 0.5176380902050415},
        {60, 310, 1.7, 2},
        {119, 10.083333333333334, 0.028333333333333332, 0.05235389661574685},
    };
    for (auto c : cases) {
        EXPECT_DOUBLE_EQ(BOARD_W[c.i], c.w) << c.i;
        EXPECT_DOUBLE_EQ(BOARD_H[c.i], c.h) << c.i;
        EXPECT_NEAR(BOARD_UD[c.i], c.ud, 1e-12) << c.i;
    }
    // Board 0 is left out of the sum: 3.4 / 120 * (1 + ... + 119) = 3.4 / 120 * 7140 = 202.3.
    double sum = 0;
    for (int i = 1; i < BOARD; i++)
        sum += BOARD_H[i];
    EXPECT_NEAR(sum, 202.3, 1e-9);
}

} // namespace
