// The board tables: how wide, how high and how much lifted by the slope a board looks at each
// distance from the viewpoint, computed once at start-up.
#pragma once

#include "course/course.h"

extern double BOARD_W[BOARD];  // width of the road in pixels: 1210 at the viewpoint
extern double BOARD_H[BOARD];  // height of the board for a horizon at 400
extern double BOARD_UD[BOARD]; // weight of the slope lift, greatest at view board 60

void make_board_tables();
