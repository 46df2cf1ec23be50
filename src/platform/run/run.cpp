// The game's run: its start-up, then the frame loop, which ends in shut-down.

#include "platform/run/run.h"

#include "platform/run/frame_loop.h"
#include "platform/run/run_state.h"
#include "platform/run/start_up.h"

Run run;

int run_game(const Options& options) {
    int status = start_up(options);
    return status != 0 ? status : frame_loop();
}
