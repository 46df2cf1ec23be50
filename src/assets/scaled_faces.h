// The game's face at the sizes a screen drawn at a scale needs: each of the three faces at the
// scale times its pixel size, opened when a screen first asks for it and kept while the scale
// stays.
#pragma once

#include <SDL_ttf.h>

// The face `f` (fnt_s, fnt_m or fnt_l) at `scale` times its size: f itself at scale 1 and for
// any other face; else the same file opened at the scaled pixel size, rounded, the one of an
// earlier scale closed (its kept texts forgotten). f itself when that cannot be opened: the text
// is then smaller, never missing.
TTF_Font* face_at(TTF_Font* f, double scale);

// Closes every scaled face (at shut-down, or before the faces are opened anew).
void close_scaled_faces();
