// Frame pacing on given time stamps: a steady 60 frames a second whatever the work per frame,
// a slightly late frame keeps the beat, a very late one starts a new beat without a burst; the
// sleep before a frame ends just before the beat, as late as the system's sleeps allow, and a
// system whose sleeps end milliseconds late never costs more than MAX_LEAD of waiting a frame.

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/run/pacing.h"

namespace {

constexpr double P = FRAME_PERIOD;

TEST(Pacing, RunsAtSixtyFramesASecond) { EXPECT_DOUBLE_EQ(P, 1.0 / 60); }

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

// Frames of 1 ms of work whose sleeps end `late(i)` after the wake time asked for: the lead after
// them, and the share of the last half's sleeps that ended after the beat (the frame late).
struct Sleeps {
    double lead;
    double late_share;
};
Sleeps sleep_frames(const std::function<double(int)>& late, int frames) {
    Pacer p;
    double t      = 10.0;
    int late_ones = 0;
    pace(p, t); // the first frame sets the beat
    for (int i = 0; i < frames; i++) {
        t += 0.001;
        EXPECT_GT(pace(p, t), 0) << i; // a light frame always waits
        double woke_at = wake_time(p) + late(i);
        woke(p, woke_at);
        if (i >= frames / 2 && woke_at > p.beat) late_ones++;
        t = std::max(woke_at, p.beat); // the platform spins to the beat when it woke before it
    }
    return {p.lead, double(late_ones) / (frames - frames / 2)};
}

TEST(Pacing, TheSleepEndsJustBeforeTheBeatAsLateAsTheSystemAllows) {
    constexpr double MS = 0.001;
    struct {
        const char* sleeps;
        std::function<double(int)> late;
        double lead_min, lead_max; // where the lead settles
    } cases[] = {
        {"on time", [](int) { return 0.0; }, 0, 0},
        {"0.2 ms late", [](int) { return 0.2 * MS; }, 0.2 * MS - LEAD_DOWN, 0.2 * MS + LEAD_UP},
        {"0.1 ms late, one in twenty 4 ms late", [](int i) { return i % 20 ? 0.1 * MS : 4 * MS; },
         0.1 * MS - LEAD_DOWN, 0.1 * MS + 2 * LEAD_UP},
        {"3 ms late: the lead stops at its most", [](int) { return 3 * MS; }, MAX_LEAD, MAX_LEAD},
        // spread evenly over 0 to 0.4 ms: about one sleep in ten ends after the beat
        {"0 to 0.4 ms late", [](int i) { return 0.4 * MS * std::fmod(i * 0.618034, 1.0); },
         0.32 * MS, 0.4 * MS},
    };
    for (auto& c : cases) {
        Sleeps s = sleep_frames(c.late, 2000);
        EXPECT_GE(s.lead, c.lead_min - 1e-12) << c.sleeps;
        EXPECT_LE(s.lead, c.lead_max + 1e-12) << c.sleeps;
    }
    Sleeps spread = sleep_frames(cases[4].late, 2000);
    EXPECT_NEAR(spread.late_share, 0.1, 0.04);
}

} // namespace
