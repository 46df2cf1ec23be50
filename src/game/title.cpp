// The screens outside a race: the title and car select.

#include "game/states.h"

void title_state(SDL_Surface*, const Uint8*) {}

void select_state(SDL_Surface*, const Uint8*) {}
