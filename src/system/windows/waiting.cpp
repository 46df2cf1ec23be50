// The steady clock from QueryPerformanceCounter; a sleep is Sleep to the millisecond before the
// moment, sharpened to a millisecond by timeBeginPeriod, and the last stretch spun.

#include "system/waiting.h"

#include <windows.h>

namespace {

double counter_period() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1.0 / double(f.QuadPart);
}

} // namespace

double steady_seconds() {
    static const double period = counter_period();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) * period;
}

void sleep_until(double when) {
    for (double left = when - steady_seconds(); left > 0; left = when - steady_seconds()) {
        if (left < 0.001) {
            spin_until(when);
            return;
        }
        Sleep(DWORD(left * 1000)); // whole milliseconds, the rest spun
    }
}

void spin_until(double when) {
    while (steady_seconds() < when)
        YieldProcessor();
}

void sharpen_sleeps() { timeBeginPeriod(1); }
