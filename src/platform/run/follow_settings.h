// The settings a player changes in play rather than on the settings screen: the ghost's on/off
// (G), the car chosen on car select and the window's size. At start they are taken up; after each
// frame what changed is kept with the settings, once no race runs, so no frame of a race waits on
// the disk.
#pragma once

#include "kept/race_keeping.h"
#include "kept/settings.h"
#include "platform/window/window_size.h"

// Before the game's first frame, before a kept race to play first is taken up: the car last
// chosen is the player's car again.
void choose_kept_car(const Settings& settings);

// Once the records are loaded: the ghost's on/off is the settings', or, when no settings were
// kept yet (`kept` false), the records', where the game kept it before, so the player's choice
// is not lost.
void take_up_ghost_setting(Settings& settings, bool kept, RaceKeeping& keeping);

// After a frame, or at the close (`closing`, a race running or not): a changed ghost setting,
// car or window's size (the player's, taken from `window` once settled: settled_choice, within
// the sizes the file keeps) kept with the settings, and a save put off for another copy's lock
// (save_settings) tried again. While a kept race plays, the car kept is the player's own, not the
// race's. A failure to keep them is said once in a run, and play goes on.
void follow_settings(Settings& settings, RaceKeeping& keeping, WindowWatch& window, bool closing,
                     Said& said);
