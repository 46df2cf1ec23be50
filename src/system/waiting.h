// The platform's clock and its waits: seconds on the steady clock, a sleep of the system's to a
// moment, and a wait on the processor to a moment. Only the platform's pacing and the frame log
// read these clocks: the game's rules count frames, so replays and the ghost play the same.
#pragma once

// seconds on the steady clock (the system's monotonic clock), from an origin of its own
double steady_seconds();

// Sleeps until the steady-clock time `when` (at once when it is past). The system may end the
// sleep late: by a tenth of a millisecond or so, now and then by milliseconds.
void sleep_until(double when);

// Waits on the processor until the steady-clock time `when`: on time, at the cost of the
// processor's time meanwhile.
void spin_until(double when);

// Asks the system to end the game's sleeps when asked rather than up to 50 microseconds later,
// the slack it allows itself by default to wake sleepers together.
void sharpen_sleeps();
