// The pacing rule: a steady beat of FRAME_PERIOD, no bursts after a late frame, and a sleep
// that ends as close before the beat as the system's sleeps allow.

#include "platform/run/pacing.h"

#include <algorithm>

double pace(Pacer& p, double now) {
    double due = p.beat + FRAME_PERIOD;
    if (p.beat < 0 || now >= due) { // the first frame, or a late one: a new beat from now
        p.beat = now;
        return 0;
    }
    p.beat = due;
    return due - now;
}

double wake_time(const Pacer& p) { return p.beat - p.lead; }

void woke(Pacer& p, double now) {
    double lead = now > p.beat ? p.lead + LEAD_UP : p.lead - LEAD_DOWN;
    p.lead      = std::clamp(lead, 0.0, MAX_LEAD);
}
