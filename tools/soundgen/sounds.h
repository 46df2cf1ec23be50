// Every sound the game plays, each rendered from the note data and settings in its own file:
// the crash, the race music, the four goal tunes, the cars' own sounds and the menus' tune.
#pragma once

#include "synth.h"

constexpr int JINGLES = 4; // goal tunes, in the order of GOAL_TUNE_FILE's entries

Stereo make_crash();
Stereo make_race_music(); // loops: its end runs straight on into its start
Stereo make_jingle(int which);
Stereo make_engine(int kind); // loops at the kind's idle pitch (assets/engine_voices.h)
Stereo make_edge();           // loops
Stereo make_rush();
Stereo make_title_tune(); // loops, as the race music

// A repeating tune while it is rendered: the dry parts and those sent through the echo, each
// `ring` seconds longer than the loop for the tails that fold back onto its start.
struct LoopTake {
    Stereo dry, echo_send;
    double seconds;
};
LoopTake start_loop(double seconds, double ring);
// the echo's repeats added, the tails folded onto the start, levelled as every tune is
Stereo finish_loop(LoopTake& take, double echo_delay, double feedback, double wet);

// the loudness every tune is levelled to, and the ceiling its peaks are bent under (dBFS)
constexpr double TUNE_RMS_DB = -16.0;
constexpr double CEILING_DB  = -2.5;
// the cars' sounds are levelled lower, leaving the bends of their ceiling to their sharpest peaks
constexpr double ENGINE_RMS_DB = -18.0;
