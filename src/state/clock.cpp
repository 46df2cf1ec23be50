// The race clock, the lap records and the time format.

#include "state/clock.h"

#include <cstdio>

#include "state/globals.h"

std::string time_str(double val) {
    int sec     = int(val);
    // For 75.5, sec is 75, hundred 50 and minutes 1, giving 1'15.50.
    int hundred = int((val - sec) * 100);
    int minutes = int(sec / 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%d'%02d.%02d", minutes, sec % 60, hundred);
    return text;
}

void reset_clock() {
    laps  = 0;
    rec   = 0;
    recbk = 0;
    for (std::string& t : laptime)
        t = "0'00.00";
}

void tick_clock() { rec = rec + TICK; }

void record_lap() {
    // laps is still the count before this lap, so it indexes this lap's slot and must be below
    // LAPS; recbk must still hold the previous crossing.
    laptime[laps] = time_str(rec - recbk);
    recbk         = rec;
    laps          = laps + 1;
    if (laps == LAPS) {
        idx = GOAL;
        tmr = 0;
    }
}
