// The platform layer: the window and its modes, events, presenting the software-drawn screen,
// pacing and the media libraries' start and end. Everything else is the game's own.
#pragma once

#include "platform/options.h"

// runs the game as the command line asked until the window is closed or the game ends itself;
// the exit status
int run_game(const Options& options);
