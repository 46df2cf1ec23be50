// Frame pacing as arithmetic on time stamps: given when a frame ended, how long to wait before
// the next one, and how much of that wait to sleep. The frame loop (frame_loop.cpp) reads the
// clock, sleeps and waits (waiting.h); this only decides.
#pragma once

constexpr double FRAME_RATE   = 60; // every timing of the game counts frames of 1/60 s
constexpr double FRAME_PERIOD = 1 / FRAME_RATE;

// The system's sleeps end late, commonly by a tenth or a fifth of a millisecond, now and then
// by milliseconds. The platform's sleep before a frame therefore ends a little before the beat
// (the lead), and it waits out the rest on the processor. The lead follows the sleeps as they
// are: a sleep that ended after the beat raises it by LEAD_UP, one that ended before lowers it by
// LEAD_DOWN, so about one sleep in ten ends late and the processor's wait stays short. It never
// passes MAX_LEAD: a sleep that ends milliseconds late is not worth a millisecond's wait on the
// processor every frame.
constexpr double FIRST_LEAD = 0.0002; // s
constexpr double MAX_LEAD   = 0.001;  // s
constexpr double LEAD_DOWN  = 0.000005;
constexpr double LEAD_UP    = 9 * LEAD_DOWN;

struct Pacer {
    double beat = -1;         // when the next frame is to start, in seconds; below 0 before any
    double lead = FIRST_LEAD; // how long before the beat the platform's sleep is to end
};

// The wait, in seconds, before the next frame may start when the current one ends at `now`.
// Frames start on a steady beat. A frame that ends after its successor's beat lets that one start
// at once and begins a new beat from there: the time lost is never made up with a burst of
// frames, so the game slows for that moment instead of jumping.
double pace(Pacer& p, double now);

// when the platform's sleep before the next frame (the one due at p.beat) is to end
double wake_time(const Pacer& p);

// the platform's sleep until wake_time ended at `now`: the lead follows
void woke(Pacer& p, double now);
