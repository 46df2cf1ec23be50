// The frame log that TOLVO_FRAME_LOG asks for: when each frame started and when the first was
// presented, on the wall clock, so a measuring script can line them up with its own clock.
#pragma once

#include <cstdio>
#include <string>

struct FrameLog {
    std::FILE* file          = nullptr; // none: nothing is logged
    double wall_minus_steady = 0;       // a steady-clock time plus this is the wall-clock time
    bool presented           = false;   // the first presented frame has been logged
};

// Opens the log at `path` (none when null or empty); false, with the reason, when it cannot be
// written. Lines go out in blocks, the last at close_frame_log.
bool open_frame_log(FrameLog& log, const char* path, std::string& error);

// "frame T": a frame started at steady-clock time `now`, logged as seconds of the wall clock
void log_frame_start(FrameLog& log, double now);
// "presented T": the first time only, the first frame was on screen at `now`
void log_presented(FrameLog& log, double now);

void close_frame_log(FrameLog& log);
