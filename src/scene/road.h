// The road view: the 120 boards ahead of the camera car projected into a stack of strips from
// the horizon down to the bottom of the screen, over the sky, the background and the sea.
#pragma once

#include <SDL.h>

#include "course/course.h"

struct RoadView {
    double board_x[BOARD];  // screen x of the road's left edge at each view board
    double board_ud[BOARD]; // the slope summed up to each view board, divided by 30
    double di, ud;          // curvature and slope summed over all 120 boards
    int horizon;            // screen y of the horizon and of the road's far end
};

RoadView project_road();
// moves the background sideways in bends, in whole pixels (the game global `vertical`)
void scroll_background(const RoadView& v);

// What stands on a view board, drawn right after its strip: view board i (1 to 119), its course
// board n and the far edge of its strip (left x, y and width). It is called in both passes of
// the road scene: while cover.marking it draws nothing (see cover.h).
using BoardHook = void (*)(SDL_Surface* screen, int i, int n, double ux, double uy, double uw);

// fills the screen with the sky, the background and the sea, then the strips far to near: a
// first pass marks what each drawing covers, the second draws only what shows
void draw_road(SDL_Surface* screen, const RoadView& v, BoardHook on_board);
