// The backdrop of the screens drawn around the game (the pause, the settings): the last frame
// run, kept as it was, and shown at half brightness under their texts.
#pragma once

#include <SDL.h>

// a copy of `last_frame` (the game's or a window's format), `kept` (null: none) freed first
SDL_Surface* keep_backdrop(SDL_Surface* kept, SDL_Surface* last_frame);
// the road scene as the game stands, drawn anew without the head-up display and the screen's
// texts (nothing in the game changes), w by h (800 by 600, a wide view's, or a sharp screen's),
// `kept` freed first
SDL_Surface* scene_backdrop(SDL_Surface* kept, int w, int h = 600);
// The road scene as `scene_backdrop` draws it, kept in `kept` and drawn again only when `screen`
// changes size (no frame runs while such a screen is open), on `screen` at half brightness
void draw_scene_backdrop(SDL_Surface* screen, SDL_Surface*& kept);
// null, `kept` freed
SDL_Surface* drop_backdrop(SDL_Surface* kept);
// `kept` (null: what `screen` holds) on `screen`, stretched over it where the two differ in size
// (the window resized), with each colour byte halved
void draw_backdrop(SDL_Surface* screen, SDL_Surface* kept);
