// Where the game's frame lands in a window: its width in the wide view, the sharp frame's place
// and the size it is drawn at, and the classic frame fitted with black bars beside or below it.
#pragma once

#include <SDL.h>
#include <cstdint>

#include "render/view.h" // VIEW_W, VIEW_H, widest_width

constexpr int FRAME_W = VIEW_W; // the game's frame as designed, whatever the window's size
constexpr int FRAME_H = VIEW_H;
constexpr int WIDEST  = int(widest_width(FRAME_H));

// The wide view's frame on a screen of w by h pixels: 600 high and as wide as the screen's
// shape (1067 on 16:9, 960 on 16:10, 1400 on 21:9), rounded, from 800 to 1440 wide.
int wide_frame_width(int w, int h);

// Where the sharp frame lies in a w by h window: the 4:3 picture as large as fits (its width
// rounded as the view rounds it), or in the wide view as wide as the window up to 2.4 times its
// height; centred. Its height above FRAME_H makes a sharp frame; at or below, the game's frame is
// scaled to it instead.
SDL_Rect sharp_place(int w, int h, bool wide);

// The most pixels the sharp frame is drawn with at its place's own pixels, a 3840 by 2160
// screen's: a frame drawn larger would not hold sixty frames a second (a 5120 by 2880 screen's),
// nor one as large as a window another program makes (30000 by 30000) fit in memory. A larger
// place has the frame drawn with SHARP_SCALED_PIXELS, a 2560 by 1440 screen's, and scaled up to
// it: drawing and scaling up to a 5120 by 2880 screen then hold sixty frames a second (with
// more pixels drawn they did not, nor with a frame too near its place's size to be scaled up
// eight pixels at a time).
constexpr int64_t SHARP_MOST_PIXELS   = int64_t(3840) * 2160;
constexpr int64_t SHARP_SCALED_PIXELS = int64_t(2560) * 1440;

// The size the sharp frame is drawn at in a w by h window: its place's, or where that holds more
// than SHARP_MOST_PIXELS, the place of a window as much smaller on each side as brings it within
// SHARP_SCALED_PIXELS, scaled up to the place when shown.
SDL_Point sharp_drawn(int w, int h, bool wide);

// The game's frame's width in a window of w by h pixels: FRAME_W, or in the wide view as wide as
// the window's shape (wide_frame_width).
int view_frame_width(int w, int h, bool wide);

// The largest rectangle of a frame_w by FRAME_H frame's shape that fits a w by h window, centred:
// what is left beside or below it stays black. A wide frame's side within a pixel of the
// window's fills it.
SDL_Rect fit_frame(int w, int h, int frame_w = FRAME_W);
