// The ghost: the player's car of the best race with the chosen kind, or of any kept race the
// player names (a friend's), drawn half transparent on the same race frame of the race now, among
// the rivals; it touches nothing and makes no sound.
#pragma once

#include <SDL.h>
#include <vector>

#include "assets/files.h"
#include "kept/replay.h"

// where the player's car stood, and its steering
struct GhostSpot {
    double x, y;
    int lr;
};

struct Ghost {
    int kind      = -1;                     // the car kind of the race it follows; -1: none
    bool any_kind = false;                  // shown whatever kind the player drives
    std::vector<GhostSpot> path;            // before each frame from the countdown's start on
    int frame                         = -1; // the frame drawn now, counted as the path is; -1: none
    SDL_Surface* pictures[CAR_FRAMES] = {}; // the kind's pictures at half their opacity
};

// At a countdown's start: the best race `best` is played unseen and silent from its own start,
// and the game is then put back exactly as it stood. A ghost of the game's car kind follows it;
// with `any_kind`, a race of any kind, drawn with the pictures of the kind it was raced with.
void prepare_ghost(Ghost& g, const Replay& best, bool any_kind = false);
// no ghost, its pictures freed
void forget_ghost(Ghost& g);

// the ghost the board hook draws (null: none), while `shown` is true
void show_ghost(const Ghost* g, const bool* shown);
// A board hook: the ghost on its course board, when its kind is the game's (or it is shown with
// any kind) and its path reaches the frame drawn.
void draw_ghost(SDL_Surface* screen, int i, int n, double ux, double uy, double uw);
