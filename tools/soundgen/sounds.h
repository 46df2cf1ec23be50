// Every sound the game plays, each rendered from the note data and settings in its own file:
// the crash, the race music and the four goal tunes.
#pragma once

#include "synth.h"

constexpr int JINGLES = 4; // goal tunes, in the order of GOAL_TUNE_FILE's entries

Stereo make_crash();
Stereo make_race_music(); // loops: its end runs straight on into its start
Stereo make_jingle(int which);

// the loudness every tune is levelled to, and the ceiling its peaks are bent under (dBFS)
constexpr double TUNE_RMS_DB = -16.0;
constexpr double CEILING_DB  = -2.5;
