// The game globals: the one set of program-wide game state that every part of the game reads
// and writes directly, with the values it has when the program starts. From outside the rules
// they are only read (but for a race's start, put back by kept/race_state.cpp): game/boundary.h
// has the functions that change them from there.
#pragma once

#include <string>

constexpr int LAPS = 3; // laps in a race

enum State { TITLE = 0, COUNTDOWN = 1, RACE = 2, GOAL = 3, CAR_SELECT = 4 };

// Anything added here that a race reads MUST be added to the race state's table, VALUES in
// kept/race_state.cpp, or replays and the ghost go astray; tests/test_race_state.cpp fails on a
// value in neither that table nor its own list of values a race does not read.

extern int idx;                    // game state, one of State
extern int tmr;                    // frame counter of the current state
extern int laps;                   // laps completed in the current race
extern double rec;                 // the race clock in seconds
extern double recbk;               // the race clock at the last lap crossing
extern std::string laptime[LAPS];  // lap times as shown, "0'00.00" until made
extern int mycar;                  // the chosen car kind, 0 to 5
extern int k;                      // the course builder's board counter, from 0 at each build
extern int w1, w2, w3, w4, w5, w6; // finished flags of car kinds 0 to 5
extern int* const FINISHED[6];     // the same flags by car kind
extern int vertical;               // the background picture's sideways place, 0 to 799

// a race runs in `state`: from its countdown's start to the end of its goal
constexpr bool racing(int state) { return state == COUNTDOWN || state == RACE || state == GOAL; }
// a race runs now
inline bool racing() { return racing(idx); }

// every car kind has finished a race
inline bool every_kind_finished() {
    for (int* flag : FINISHED)
        if (*flag != 1) return false;
    return true;
}
// the game's closing sequence runs now: the goal of the last kind to finish
inline bool closing_sequence() { return idx == GOAL && every_kind_finished(); }
