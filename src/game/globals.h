// The game globals: the one set of program-wide game state that every part of the game reads
// and writes directly, with the values it has when the program starts.
#pragma once

#include <string>

constexpr int LAPS = 3; // laps in a race

enum State { TITLE = 0, COUNTDOWN = 1, RACE = 2, GOAL = 3, CAR_SELECT = 4 };

extern int idx;                    // game state, one of State
extern int tmr;                    // frame counter of the current state
extern int laps;                   // laps completed in the current race
extern double rec;                 // the race clock in seconds
extern double recbk;               // the race clock at the last lap crossing
extern std::string laptime[LAPS];  // lap times as shown, "0'00.00" until made
extern int mycar;                  // the chosen car kind, 0 to 5
extern int k;                      // the course builder's board counter, never reset
extern int w1, w2, w3, w4, w5, w6; // finished flags of car kinds 0 to 5
extern int* const FINISHED[6];     // the same flags by car kind
