// What stands on each view board, drawn right after its strip of road: the roadside objects
// left and right, the rivals on that board and, ten boards ahead of the viewpoint, the
// player's car with its shadow.
#pragma once

#include <SDL.h>

#include "cars/cars.h"
#include "render/board.h"

// A car on view board i, the far edge of whose strip starts at ux: where its car_x of `x` lands,
// how large its picture is drawn, and how high a kind (cars.h) stands above the road, its height
// scaled with it from the player's board.
inline double on_board(int i, double ux, double x) {
    return ux + x * BOARD_W[i] / (ROAD_RIGHT - ROAD_LEFT);
}
inline double board_near(int i) { return BOARD_W[i] / BOARD_W[0]; } // against the nearest board
inline double car_scale(int i) { return 0.05 + board_near(i); }
inline double car_lift(int kind, int i) {
    return KINDS[kind].z * (car_scale(i) / car_scale(PLCAR_Y));
}

// the hook the road drawing calls for view board i (1 to 119), course board n and the far
// edge of its strip: left x, y and width
void draw_board_things(SDL_Surface* screen, int i, int n, double ux, double uy, double uw);

// One drawing made by the steps above, as a test sees it: a picture scaled by `sc` standing on
// (x, y); the sea copied unscaled with its top-left at (x, y) (sc 0); or the player's shadow
// (img null, sc its width).
struct SceneryDraw {
    int board;
    SDL_Surface* img;
    double x, y, sc;
};
// every drawing above, told first (tests and benchmarks only)
extern void (*scenery_spy)(const SceneryDraw&);

// Drawn on view board i (1 to 119), course board n, the far edge of its strip at (ux, uy), uw
// wide: after the rivals on it, before the player's car. kept/race_keeping.cpp sets
// kept/ghost.cpp's draw_ghost at start-up and clears it at shut-down.
extern void (*board_extras)(SDL_Surface* screen, int i, int n, double ux, double uy, double uw);

// For board_extras: a half-transparent picture standing on (x, y) at scale `sc`, as draw_obj
// draws it. It covers nothing, so the road scene's marking pass passes over it, and it draws
// every pixel of its own (nearer drawings then cover it). kept/ghost.cpp's draw_ghost.
void draw_see_through(SDL_Surface* screen, SDL_Surface* img, double x, double y, double sc);
