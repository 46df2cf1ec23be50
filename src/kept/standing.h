// Where the player stands among the 30 cars: a reading of the car table and the laps, never
// written back, followed from frame to frame only to count the rivals' laps.
#pragma once

#include <string>

#include "cars/cars.h"

// how far a car has come: laps completed, then the place along the course
struct CarStanding {
    int laps;    // since the race's start; a rival's from its own start on the grid
    double y;    // boards along the course, 0 to CMAX
    double grid; // boards along the course where it stood on the grid
};

// a before b: more laps, or as many and further along, or level and ahead of it on the grid
bool ahead_of(const CarStanding& a, const CarStanding& b);

// the player's place, 1 to CAR: one more than the rivals (entries 1 on) ahead of entry 0
int place_among(const CarStanding (&cars)[CAR]);

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "21st", "22nd" ...
std::string ordinal(int n);

// the player's car where it stands: PLCAR_Y boards ahead of the viewpoint, taken round the loop,
// with the lap it has begun there
CarStanding player_standing();

// The race followed for the place: the rivals' laps counted from the grid at each countdown.
struct StandingWatch {
    bool on            = false; // a race is followed
    bool final         = false; // the race is over: the place is its finishing place
    int place          = CAR;   // the player's place as the game last stood
    int laps[CAR]      = {};    // each car's laps (entry 0 unused: the game counts the player's)
    double last_y[CAR] = {};
    double grid[CAR]   = {};
};

// The game as it stands now, between frames: at a countdown the grid is taken afresh, in a race
// each rival that went past the end of the course since the last call has a lap more, and the
// place is read; from the goal on it stays the finishing place. Outside a race nothing is
// followed. Calling it twice between frames is the same as once.
void follow_standing(StandingWatch& s);
