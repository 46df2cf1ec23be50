// Frame pacing as arithmetic on time stamps: given when a frame ended, how long to wait before
// the next one. The platform layer reads the clock and sleeps; this only decides.
#pragma once

constexpr double FRAME_RATE   = 60; // every timing of the game counts frames of 1/60 s
constexpr double FRAME_PERIOD = 1 / FRAME_RATE;

struct Pacer {
    double beat = -1; // when the next frame is to start, in seconds; below 0 before any frame
};

// The wait, in seconds, before the next frame may start when the current one ends at `now`.
// Frames start on a steady beat. A frame that ends after its successor's beat lets that one start
// at once and begins a new beat from there: the time lost is never made up with a burst of
// frames, so the game slows for that moment instead of jumping.
double pace(Pacer& p, double now);
