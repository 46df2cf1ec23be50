// The car table: every car in the game, entry 0 the player's (and the camera car), as four
// parallel arrays of lateral position, position along the course, steering and speed; and the
// six car kinds the player can drive.
#pragma once

#include "assets/files.h"
#include "course/course.h"

constexpr int CAR     = 30; // entries: the player's car and 29 rivals
constexpr int PLCAR_Y = 10; // the player's car stands 10 boards ahead of the viewpoint

// Anything added here that a race reads MUST be added to the race state's table, VALUES in
// kept/race_state.cpp (tests/test_race_state.cpp holds this file and state/globals.h to it).
extern double car_x[CAR];   // 0 at the road's left edge to 800 at its right edge
extern double car_y[CAR];   // boards along the course
extern int car_lr[CAR];     // steering, -3 full left to 3 full right
extern double car_spd[CAR]; // speed; a car moves car_spd / 100 boards a frame

constexpr double ROAD_LEFT = 0, ROAD_RIGHT = 800; // car_x at the road's edges, which hold a car

// Where along the course the player's car stands for the viewpoint at `view_y` (car_y[0], or a
// ghost's): PLCAR_Y boards ahead of it, not taken round the loop; and the course board under it.
inline double player_y(double view_y) { return view_y + PLCAR_Y; }
inline double player_y() { return player_y(car_y[0]); }
inline int player_board(double view_y) { return course_board(player_y(view_y)); }
inline int player_board() { return player_board(car_y[0]); }

struct CarKind {
    int axel;     // speed gained per frame while A is held
    int spd_max;  // top speed
    int hand;     // extra sideways step per frame while steering
    int shadow_r; // width of the shadow at the nearest board; 0 for none
    int z;        // pixels the sprite stands above the road
};

// clang-format off
constexpr CarKind KINDS[CAR_KINDS] = {
    //axel spd_max hand shadow_r   z
    {  3,   280,    5,   200,      0},  // 0: hatchback
    {  3,   260,    4,   300,      0},  // 1: camper van
    {  4,   320,    5,   250,      0},  // 2: patrol car
    {  3,   260,    5,   210,      0},  // 3: sports coupe
    {  5,   340,    6,   140,      0},  // 4: motorbike
    {  7,   600,    6,     0,    200},  // 5: jet craft: hovers, free of the road edges and of rivals
};
// clang-format on

constexpr int HOVER_KIND = 5; // the kind that leaves the road and passes through other cars

// kind `kind` (0 to 5) as the player numbers it, 1 to 6: on car select, on its keys and in the
// records and replays kept for it
constexpr int kind_number(int kind) { return kind + 1; }

// rivals borrow the pictures of kinds 0 to 2 by their index
constexpr int rival_kind(int c) { return c % 3; }

// puts every car on the start grid: the rivals scattered at least 200 boards from the seam,
// the player's car in the middle of the road at the start, standing
void init_car();
