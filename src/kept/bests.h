// Following the races for the kept records, from outside the game: each lap's time as it is made
// and the race's at the goal, and which of them were new bests, for the goal screen to say.
#pragma once

#include "kept/records.h"
#include "kept/standing.h"
#include "state/globals.h"

struct RaceWatch {
    int laps_before        = 0;
    double recbk_before    = 0;
    double laps_made[LAPS] = {}; // this race's lap times, in seconds
    NewBests news;               // of the race last finished, until the next one starts
    bool unkept = false;         // its new bests could not be kept (said on stderr too)
    // the race last finished, for the goal's card, until the next one starts: whether it was
    // followed to its goal as the player's, its time, and its kind's bests as they stood before
    bool summed      = false;
    double race_time = 0;
    KindBests beaten;
    StandingWatch standing; // the player's place in the race
};

// the game as it stands before a frame
void watch_before(RaceWatch& w);

// The game after that frame, begun in `state_before`: a lap made is noted; at the goal the race
// enters `records`. True when the records changed (they are to be kept).
bool watch_after(RaceWatch& w, Records& records, int state_before);

// The game after a frame of a kept race played back: none of it is the player's, so nothing of
// the player's last race is said over it.
void watch_played(RaceWatch& w);
