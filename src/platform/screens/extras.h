// What is kept, shown on the game's frames through the frame hook, drawn where none of the
// game's own texts stand: the controls and the settings' and records' keys on the title; on car
// select the highlighted kind's name, figures and records, the kinds finished in this sitting and
// that all six must be finished before the game is closed (the jet craft, hidden behind the boxes
// in the scene, shown at the screen's foot); the player's place in a race; and at the goal the
// finishing place, the new bests, and the card summing the race up.
#pragma once

#include <SDL.h>

#include "kept/bests.h"
#include "kept/records.h"
#include "kept/settings.h"

// the records and the last race's news the additions show (null: none are drawn)
void show_extras_of(const Records* records, const RaceWatch* watch);
// the settings whose race keys the title's controls line names, as they stand at each frame
// (GAME_SETTINGS, the game's own, until told)
void show_keys_of(const Settings& settings);

// Draws the additions on a frame that began in `state_before` and ended in the game's state
// now: a frame that changed state shows none (it drew two screens) but the place, which stands
// in the head-up display through a whole race. A frame hook.
void draw_extras(SDL_Surface* screen, int state_before);
