// The race clock and the lap records: game time as a running sum of 1/60 s per race frame,
// and each lap's time kept as ready-made text.
#pragma once

#include <string>

constexpr double TICK = 0.016666666666666666; // the double nearest to 1/60

// seconds as minutes'seconds.hundredths, every step truncated: 59.999 reads 0'59.99
std::string time_str(double val);

void reset_clock(); // a race start: no laps, the clock at 0, every lap record 0'00.00
void tick_clock();  // one race frame
void record_lap();  // the viewpoint passed the end of the course; the third lap ends the race
