// The game's face at the sizes a screen drawn at a scale needs: each of the three faces at the
// scale times its pixel size, opened where the window's size changes and kept while the scale
// stays.
#pragma once

#include <SDL_ttf.h>

// Opens the three faces at `scale` times their pixel sizes, rounded, those of an earlier scale
// closed (their kept texts forgotten); nothing when they are open at those sizes already, or were
// tried there. The platform, where the frame it draws into takes a new size, so that drawing a
// text opens no file.
void open_faces_at(double scale);

// The face `f` (fnt_s, fnt_m or fnt_l) at `scale` times its size: f itself at scale 1 and for
// any other face; else the face open_faces_at opened for that size, opened now on a target no
// window's size made ready (a test's or a tool's own). f itself when that cannot be opened: the
// text is then smaller, never missing.
TTF_Font* face_at(TTF_Font* f, double scale);

// the times a face file has been opened at a scaled size since the start, for tests
extern int scaled_face_opens;

// Closes every scaled face (at shut-down, or before the faces are opened anew).
void close_scaled_faces();
