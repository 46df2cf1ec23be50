// The car table: every car in the game, entry 0 the player's (and the camera car), as four
// parallel arrays of lateral position, position along the course, steering and speed.
#pragma once

constexpr int CAR     = 30; // entries: the player's car and 29 rivals
constexpr int PLCAR_Y = 10; // the player's car stands 10 boards ahead of the viewpoint

extern double car_x[CAR];   // 0 at the road's left edge to 800 at its right edge
extern double car_y[CAR];   // boards along the course
extern int car_lr[CAR];     // steering, -3 full left to 3 full right
extern double car_spd[CAR]; // speed; a car moves car_spd / 100 boards a frame

// puts every car on the start grid
void init_car();
