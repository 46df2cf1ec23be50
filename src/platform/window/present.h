// Showing the game's frame in its window, which the player may resize, 800 by 600 or as wide as the
// window's shape: through the window's own surface, drawn straight into it or scaled with its shape
// kept, or through an SDL renderer on a graphics card; at the window's real pixels on a
// high-density display. A port to another platform than SDL replaces this file: the game
// only draws into a surface.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/window/stretch.h"
#include "render/view.h"

constexpr int FRAME_W = VIEW_W; // the game's frame as designed, whatever the window's size
constexpr int FRAME_H = VIEW_H;
constexpr int WIDEST  = int(widest_width(FRAME_H));

// The wide view's frame on a screen of w by h pixels: 600 high and as wide as the screen's
// shape (1067 on 16:9, 960 on 16:10, 1400 on 21:9), rounded, from 800 to 1440 wide.
int wide_frame_width(int w, int h);

struct Presenter {
    SDL_Window* window = nullptr;
    bool wide          = false;   // the wide view: the frame as wide as the window's shape
    int frame_w        = FRAME_W; // the game's frame, laid out: FRAME_W, or wider in the wide view
    bool sharp         = false;   // the frame drawn at the window's own pixels where it is larger
                                  // than the game's frame (see sharp_place), not scaled up
    std::string how;              // the path taken, in words, for TOLVO_VERBOSE

    // the renderer path: the frame is uploaded to a texture the graphics card scales
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture   = nullptr;

    // the game's own frame, where it cannot be drawn straight into the window surface
    SDL_Surface* own = nullptr;

    // the window surface path: the surface last fetched (null where the window had none: the
    // frame is not shown), whether the frame is drawn straight into it, and otherwise where in it
    // the frame is shown; the renderer's output size
    SDL_Surface* shown = nullptr;
    void* shown_px     = nullptr; // its pixels
    int shown_w = 0, shown_h = 0;
    bool stale     = true; // the window changed size since `shown` was fetched, or it has none
    bool direct    = false;
    SDL_Rect place = {0, 0, FRAME_W, FRAME_H};
    Stretcher stretcher;         // scales the game's frame (or a sharp one drawn with
                                 // SHARP_SCALED_PIXELS) to `place`
    SDL_Surface* part = nullptr; // sharp: `place` within `shown`, sharing its pixels: drawn into
                                 // straight
    std::thread mapping;         // the window surface's pages being mapped (ready_window_surface)
};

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

// Whether an OpenGL driver that calls itself `name` (its GL_RENDERER) draws on the processor.
bool software_rasteriser(const char* name);

// Chooses how to present and creates the game's window for it (sharp or not, as p.sharp says): the
// renderer SDL_RENDER_DRIVER asks for; else SDL's OpenGL renderer where a graphics device exists
// and OpenGL, asked through a hidden window of its own, is not a software rasteriser; else the
// window surface. The window is `size` in the screen's units, resizable down to half the picture
// as designed, and drawn at its real pixels where a pixel is smaller than a unit; the frame is
// laid out for the wide view or not. False with SDL's reason when the window cannot be made.
bool open_presenter(Presenter& p, const char* caption, std::string& error,
                    SDL_Point size = {FRAME_W, FRAME_H}, bool wide = false);

// Fetches the window surface now and has its pages mapped on a thread of its own while the caller
// goes on: the first frame would otherwise pay for them (20 ms of page faults at 3840x2160,
// where the surface takes 33 MB). The window's pending events are taken in first (they stay
// queued for the loop), so a size it took does not have the surface made anew at the first frame.
// The surface is shown once meanwhile, black, so the window system has mapped it too before the
// first frame is presented. The next frame_target, and close_presenter, wait for the mapping first;
// nothing may free the surface meanwhile. Nothing on the renderer's path, or without a surface.
void ready_window_surface(Presenter& p);
// for tests: called on the mapping thread before it maps the pages
extern void (*before_mapping)();

// The wide view on or off from the next frame on (the window keeps its size: the caller asks for
// the view's).
void set_wide_view(Presenter& p, bool wide);

// The window's size changed (resized, full screen on or off): the next frame is laid out anew.
void window_resized(Presenter& p);

// The surface the next frame is to be drawn into. A window that has no surface (one too large for
// the memory there is) has the frame drawn at the game's size and not shown, so the game and a
// race under way go on, until the window takes a size that has one. Null, with SDL's reason in its
// error, only when the game's own frame cannot be had.
SDL_Surface* frame_target(Presenter& p);

// Shows the frame drawn into frame_target's surface. A frame that cannot be shown is dropped:
// the next one tries anew.
void present_frame(Presenter& p);

// Copies or scales `frame` into `win` at `place` (the window surface path's last step); false,
// with SDL's reason, on failure. A frame in the window's own format is scaled smoothly, any other
// converted and scaled by SDL to the nearest pixel.
bool show_frame(SDL_Surface* frame, SDL_Surface* win, const SDL_Rect& place, Stretcher& s);

void close_presenter(Presenter& p);
