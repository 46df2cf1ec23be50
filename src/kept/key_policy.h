// Which keys a race control may be bound to: none the game keeps for itself or makes its chords
// with, and only those the settings file can name.
#pragma once

#include <SDL.h>

// Whether a race control may take `key`, pressed with the modifiers `held` (none for a key named
// in the settings file): not a key the game keeps for itself (kept/own_keys.h; the arrows, which
// choose on the screens and steer, are the controls' to take), and neither Ctrl nor Alt nor a key
// pressed with one of them held, which make the game's chords (Ctrl+Q) and would never pause.
bool may_take(SDL_Keycode key, Uint16 held = KMOD_NONE);

// Whether `key` can be kept in the settings file: SDL names it, and that name reads back as it.
bool nameable(SDL_Keycode key);
