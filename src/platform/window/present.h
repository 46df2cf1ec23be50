// Showing the game's frame in its window, which the player may resize, 800 by 600 or as wide as the
// window's shape: through the window's own surface, drawn straight into it or scaled with its shape
// kept, or through an SDL renderer on a graphics card; at the window's real pixels on a
// high-density display. A port to another platform than SDL replaces the presenting: the
// game only draws into a surface.
#pragma once

#include <SDL.h>
#include <string>
#include <thread>

#include "platform/window/frame_layout.h" // FRAME_W, FRAME_H, where the frame lands
#include "platform/window/stretch.h"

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

// Chooses how to present (choose_path, present_path.h) and creates the game's window for it
// (sharp or not, as p.sharp says). The window is `size` in the screen's units, resizable down to
// half the picture as designed, and drawn at its real pixels where a pixel is smaller than a
// unit; the frame is laid out for the wide view or not. False with SDL's reason when the window
// cannot be made.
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

// The surface the next frame is to be drawn into, a screen (render/view.h's as_screen). A window
// that has no surface (one too large for the memory there is) has the frame drawn at the game's
// size and not shown, so the game and a race under way go on, until the window takes a size that
// has one. Null, with SDL's reason in its error, only when the game's own frame cannot be had.
SDL_Surface* frame_target(Presenter& p);

// Shows the frame drawn into frame_target's surface. A frame that cannot be shown is dropped:
// the next one tries anew.
void present_frame(Presenter& p);

// Copies or scales `frame` into `win` at `place` (the window surface path's last step); false,
// with SDL's reason, on failure. A frame in the window's own format is scaled smoothly, any other
// converted and scaled by SDL to the nearest pixel.
bool show_frame(SDL_Surface* frame, SDL_Surface* win, const SDL_Rect& place, Stretcher& s);

void close_presenter(Presenter& p);
