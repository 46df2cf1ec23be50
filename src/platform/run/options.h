// The command line, in the GNU way: what the player asked for, or the text to print and the
// status to end with. The game itself knows nothing of it.
#pragma once

#include <cstdio>
#include <string>

#include "kept/settings.h"

struct Options {
    bool full_screen   = false; // start in full screen rather than the 800x600 window
    bool screen_given  = false; // --fullscreen or --window: it wins over the kept settings
    bool wide          = false; // the wide view rather than the picture as designed
    bool view_given    = false; // --wide or --narrow: it wins over the kept settings
    bool sharp         = false; // --sharp (the screen's own pixels) rather than --classic
    bool picture_given = false; // --sharp or --classic: it wins over the kept settings
    bool mute          = false; // open no sound device: no music, no engines, no crash
    std::string data_dir;       // --data DIR; empty: look for the game's files
    std::string replay;         // --replay FILE: a kept race to play back first
    std::string ghost;          // --ghost FILE: a kept race whose car is the ghost
};

constexpr int KEEP_RUNNING = -1; // parse_options' answer when the game is to start

// Reads argv into `o`. Help and the version go to `out` (status 0), the help naming the race keys
// of `settings`; an unknown option, a missing folder or a stray argument is one line on `err`
// (status 2); otherwise KEEP_RUNNING.
int parse_options(int argc, char** argv, Options& o, FILE* out, FILE* err,
                  const Settings& settings = GAME_SETTINGS);
