// The race clock and lap records: the truncating time format, the running sum of 1/60 s, and
// the lap records over a whole race up to the goal.

#include <gtest/gtest.h>

#include "state/clock.h"
#include "state/globals.h"

namespace {

TEST(TimeStr, TruncatesEveryStep) {
    struct {
        double val;
        const char* text;
    } cases[] = {
        {59.999, "0'59.99"}, // not rounded up to a minute
        {1.15, "0'01.14"},   // (1.15 - 1) * 100 is 14.999999999999991
        {0.29, "0'00.28"},   // the product is 28.999999999999996
        {0, "0'00.00"},      {0.5, "0'00.50"},  {61.5, "1'01.50"},
        {75.123, "1'15.12"}, {600, "10'00.00"}, {6000, "100'00.00"}, // minutes unpadded
    };
    for (auto c : cases)
        EXPECT_EQ(time_str(c.val), c.text) << c.val;
}

// the clock is a running sum, never a frame count divided by 60: after 30 steps it shows
// 0'00.49 and after 3600 steps 0'59.99
TEST(RaceClock, IsARunningSumOfSixtiethsShownTruncated) {
    struct {
        int frames;
        double rec;
        const char* shown;
    } cases[] = {
        {1, 0.016666666666666666, "0'00.01"},  {3, 0.05, "0'00.05"},
        {30, 0.49999999999999994, "0'00.49"},  {60, 1.0000000000000013, "0'01.00"},
        {69, 1.1500000000000008, "0'01.15"},   {120, 1.9999999999999978, "0'01.99"},
        {3600, 59.999999999997875, "0'59.99"}, {3601, 60.01666666666454, "1'00.01"},
    };
    for (auto c : cases) {
        reset_clock();
        for (int f = 0; f < c.frames; f++)
            tick_clock();
        EXPECT_EQ(rec, c.rec) << c.frames;
        EXPECT_EQ(time_str(rec), c.shown) << c.frames;
    }
}

TEST(LapRecords, AWholeRaceEndsInTheGoalWithThreeLapTexts) {
    idx = RACE;
    tmr = 77;
    reset_clock();
    const int lap_frames[LAPS] = {3000, 2941, 3602};
    // 3000 steps sum to 49.999999999998444: the first lap shows 0'49.99, not 0'50.00
    const char* texts[LAPS] = {"0'49.99", "0'49.01", "1'00.03"};
    for (int lap = 0; lap < LAPS; lap++) {
        for (int f = 0; f < lap_frames[lap]; f++)
            tick_clock();
        double before = rec;
        EXPECT_EQ(idx, RACE);
        record_lap();
        EXPECT_EQ(laps, lap + 1);
        EXPECT_EQ(recbk, before);
        EXPECT_EQ(laptime[lap], texts[lap]) << lap;
        for (int later = lap + 1; later < LAPS; later++)
            EXPECT_EQ(laptime[later], "0'00.00");
    }
    EXPECT_EQ(idx, GOAL);
    EXPECT_EQ(tmr, 0);
    reset_clock();
    EXPECT_EQ(laps, 0);
    EXPECT_EQ(rec, 0);
    EXPECT_EQ(recbk, 0);
    for (const std::string& t : laptime)
        EXPECT_EQ(t, "0'00.00");
    idx = TITLE;
}

} // namespace
