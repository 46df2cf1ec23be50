// Frame pacing on given time stamps: a steady 60 frames a second whatever the work per frame,
// a slightly late frame keeps the beat, a very late one starts a new beat without a burst.

#include <gtest/gtest.h>
#include <vector>

#include "game/pacing.h"

namespace {

constexpr double P = FRAME_PERIOD;

TEST(Pacing, RunsAtSixtyFramesASecond) {
    EXPECT_DOUBLE_EQ(P, 1.0 / 60);
}

// frames that take `work` seconds each: simulate the loop and return the start times
std::vector<double> starts(const std::vector<double>& work) {
    Pacer p;
    double t = 10.0; // any clock origin
    std::vector<double> s;
    for (double w : work) {
        s.push_back(t);
        t += w;
        t += pace(p, t);
    }
    return s;
}

TEST(Pacing, KeepsASteadyBeatWhateverTheWork) {
    std::vector<double> s = starts({0.001, 0.010, 0.0005, 0.016, 0.002, 0.003, 0.008});
    for (size_t i = 2; i < s.size(); i++)
        EXPECT_NEAR(s[i] - s[i - 1], P, 1e-9) << i;
}

TEST(Pacing, ALateFrameIsNotMadeUpWithABurst) {
    struct {
        double late_work;      // the work of the one slow frame
        double gap_after_slow; // how soon the next frame starts after the slow one began
    } cases[] = {
        {0.020, 0.020}, // late by less than a period: the next starts at once
        {0.100, 0.100}, // late by several periods: the same, the missed frames are dropped
    };
    for (auto c : cases) {
        std::vector<double> s = starts({0.001, 0.001, c.late_work, 0.001, 0.001, 0.001, 0.001});
        EXPECT_NEAR(s[3] - s[2], c.gap_after_slow, 1e-9) << c.late_work;
        // after the slow frame no two frames start closer than a period would allow: the
        // frames lost while it ran are never run in a quick burst to catch up
        for (size_t i = 4; i < s.size(); i++)
            EXPECT_GE(s[i] - s[i - 1], P - 0.0011) << i;
    }
}

TEST(Pacing, WaitsOnlyWhatIsLeftOfTheBeat) {
    Pacer p;
    EXPECT_EQ(pace(p, 1.0), 0); // the first frame sets the beat
    EXPECT_NEAR(pace(p, 1.004), P - 0.004, 1e-12);
    EXPECT_NEAR(pace(p, 1.0 + P + 0.0001), P - 0.0001, 1e-12);
}

} // namespace
