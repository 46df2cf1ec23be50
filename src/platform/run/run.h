// The game's run on SDL: start-up (the data folder, the media libraries, the window, the sound,
// the game and what is kept), the frame loop with its events, pause and pacing, and shut-down.
// A port to another platform than SDL replaces this file with the window, the events, the pads,
// the clocks and the messages it drives; the rules and what is kept draw into an SDL surface and
// read a snapshot of keys a frame, its keys found through SDL's keyboard layout.
#pragma once

#include "platform/run/options.h"

// runs the game as the command line asked until the window is closed or the game ends itself;
// the exit status
int run_game(const Options& options);
