// The surfaces the frame is drawn into, made anew where the window's size or the view changes:
// the window surface itself, a part of it, or the game's own frame with the bars around it black.
#pragma once

#include <SDL.h>

#include "platform/window/present.h"

// The renderer's texture and the game's frame for the renderer's output size: frame_w wide and
// 600 high, scaled by the card with bars kept black, or the sharp frame laid at its place.
bool renderer_frame(Presenter& p);

// The window surface `win` laid out: drawn into straight where it has the frame's size and a
// format the game draws; else the sharp frame drawn straight into its place in it, or the game's
// own frame (in the window's format where the game can draw that, so it is scaled without
// conversion) scaled to its place; the bars around it filled black once.
bool lay_out(Presenter& p, SDL_Surface* win);

// The window without a surface: the game's frame, frame_w by FRAME_H, drawn and not shown; the
// window's surface asked for again at the next frame.
SDL_Surface* unshown_frame(Presenter& p);

// the sharp frame's part of the window surface given back (the surface goes, or is laid out anew)
void free_part(Presenter& p);
