// The backdrop of the screens drawn around the game (the pause, the settings, the records): the
// last frame run kept as it was, or the road scene drawn anew, shown at half brightness under
// their texts.
#pragma once

#include <SDL.h>

// a copy of `last_frame` (the game's or a window's format), `kept` (null: none) freed first;
// while one is kept, the kept pool's pages are given back (no frame draws from it before the
// copy is dropped), so a frame at 3840x2160 kept costs its 33 MB in their place
SDL_Surface* keep_backdrop(SDL_Surface* kept, SDL_Surface* last_frame);
// null, `kept` freed, and the kept pool's bound as it was before it was kept
SDL_Surface* drop_backdrop(SDL_Surface* kept);
// `kept` (null: what `screen` holds) on `screen`, stretched over it where the two differ in size
// (the window resized), with each colour byte halved
void draw_backdrop(SDL_Surface* screen, SDL_Surface* kept);
// The road scene as the game stands, drawn anew on `screen` without the head-up display and the
// screen's texts (nothing in the game changes), at half brightness. No copy of it is kept: while
// such a screen is open no frame runs, so each showing draws the same scene, as wide and as
// sharp as the screen is then, its pictures laid from the kept pool.
void draw_scene_backdrop(SDL_Surface* screen);
// each colour byte of `screen` halved in `box` (its own pixels), clipped to it: the backdrop's
// darkening, and the panel under a card of texts over the game
void dim_box(SDL_Surface* screen, SDL_Rect box);
