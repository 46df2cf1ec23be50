// The scaler's filter loops: a placed picture's rows filtered down then across, laid straight
// onto the screen or kept (render/kept_pictures.h).
#pragma once

#include <SDL.h>
#include <cstdint>

#include "render/placement.h"
#include "render/view.h" // Box

// Draws the placed picture anew, only within p.
void draw_fresh(SDL_Surface* dst, const Placement& p, int left, int top, int w2, int h2, int op);

// Keeps the halving of picture `serial` placed for w2 by h2 (`placed`: only its level and whether
// faded count), scaled to that size: each row's pixels as draw_scaled filters them, stored rather
// than laid (lay_opaque stores what lay_row would lay over, for any pixels). Only its columns and
// rows within `part` (tile `tile`, or all of it for tile 0). 0 when it cannot be kept.
uint16_t keep_scaled(uint32_t serial, const Placement& placed, int w2, int h2, int tile,
                     const Box& part);
