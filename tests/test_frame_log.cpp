// The frame log: a line for every frame's start and one for the first presented frame, in
// seconds of the wall clock, all of them written by the end however many blocks they take; no
// log without a path, and a log that cannot be written says where.

#include <cstdio>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/run/pacing.h"
#include "system/frame_log.h"
#include "system/waiting.h"

namespace {

TEST(FrameLog, EveryFrameStartOnTheWallClockAndTheFirstPresentOnce) {
    std::string path = testing::TempDir() + "frames-" + std::to_string(getpid());
    FrameLog log;
    std::string error;
    ASSERT_TRUE(open_frame_log(log, path.c_str(), error)) << error;
    constexpr int FRAMES = 5000; // several blocks' worth
    double start         = steady_seconds();
    for (int i = 0; i < FRAMES; i++) {
        log_frame_start(log, start + i * FRAME_PERIOD);
        log_presented(log, start + i * FRAME_PERIOD + 0.002); // only the first one counts
    }
    close_frame_log(log);

    std::ifstream in(path);
    std::string what;
    double t;
    std::vector<double> frames, presented;
    while (in >> what >> t)
        (what == "frame" ? frames : presented).push_back(t);
    std::remove(path.c_str());
    ASSERT_EQ(frames.size(), size_t(FRAMES));
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_NEAR(presented[0] - frames[0], 0.002, 2e-6);
    for (int i = 1; i < FRAMES; i++)
        ASSERT_NEAR(frames[i] - frames[i - 1], FRAME_PERIOD, 2e-6) << i;
    // the wall clock: within a few seconds of the time now
    EXPECT_NEAR(frames[0], double(std::time(nullptr)), 5);
}

TEST(FrameLog, NoPathNoLogAndAnUnwritablePathIsNamed) {
    struct {
        const char* path;
        bool opens;
    } cases[] = {
        {nullptr, true},
        {"", true},
        {"/no/such/folder/frames", false},
    };
    for (auto c : cases) {
        FrameLog log;
        std::string error;
        EXPECT_EQ(open_frame_log(log, c.path, error), c.opens) << (c.path ? c.path : "null");
        EXPECT_EQ(log.file, nullptr);
        if (!c.opens) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
        }
        log_frame_start(log, 1.0); // nothing to write to: nothing happens
        close_frame_log(log);
    }
}

} // namespace
