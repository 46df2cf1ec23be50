// The pacing rule: a steady beat of FRAME_PERIOD, no bursts after a late frame.

#include "game/pacing.h"

double pace(Pacer& p, double now) {
    double due = p.beat + FRAME_PERIOD;
    if (p.beat < 0 || now >= due) { // the first frame, or a late one: a new beat from now
        p.beat = now;
        return 0;
    }
    p.beat = due;
    return due - now;
}
