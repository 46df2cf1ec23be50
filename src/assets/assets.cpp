// The loaded pictures, fonts and crash sound.

#include "assets/assets.h"

SDL_Surface* img_title = nullptr;
SDL_Surface* img_bg    = nullptr;
SDL_Surface* img_sea   = nullptr;
SDL_Surface* img_maku  = nullptr;
SDL_Surface* img_obj[OBJ_CODES];
SDL_Surface* img_car[CAR_IMAGES];
