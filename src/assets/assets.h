// The loaded pictures, fonts and crash sound, held for the whole run.
#pragma once

#include <SDL.h>

#include "assets/files.h"

extern SDL_Surface* img_title;
extern SDL_Surface* img_bg;
extern SDL_Surface* img_sea;
extern SDL_Surface* img_maku;
extern SDL_Surface* img_obj[OBJ_CODES];  // by roadside object code; [0] empty
extern SDL_Surface* img_car[CAR_IMAGES]; // kind * 7 + steering frame
