// The race states: the countdown, the race itself and the goal.

#include "game/states.h"

void countdown_state(SDL_Surface*, const Uint8*) {}

void race_state(SDL_Surface*, const Uint8*) {}

void goal_state(SDL_Surface*, const Uint8*) {}
