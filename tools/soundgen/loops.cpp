// The repeating tunes' last steps, alike for each: the echo, the tails folded onto the start and
// the level.

#include "sounds.h"

LoopTake start_loop(double seconds, double ring) {
    return {make_stereo(seconds + ring), make_stereo(seconds + ring), seconds};
}

Stereo finish_loop(LoopTake& take, double echo_delay, double feedback, double wet) {
    Stereo& dry = take.dry;
    echo(take.echo_send, echo_delay, feedback, wet);
    for (int i = 0; i < frames(dry); i++) {
        dry.l[i] += take.echo_send.l[i];
        dry.r[i] += take.echo_send.r[i];
    }
    wrap_tail(dry, int(take.seconds * RATE + 0.5));
    level(dry, TUNE_RMS_DB, CEILING_DB);
    return dry;
}
