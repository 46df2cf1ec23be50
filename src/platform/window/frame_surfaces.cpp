// The frame's surfaces laid out for the window at the places frame_layout.h gives, the bars black;
// each one made a screen (render/view.h), so the game draws into it at its height's scale.

#include "platform/window/frame_surfaces.h"

#include "render/pixels.h"
#include "render/view.h" // as_screen
#include "scene/draw.h"  // BLACK

namespace {

// the game's own frame w by h in `format`, a screen (see render/view.h), copied without blending
bool own_frame(Presenter& p, Uint32 format, int w, int h) {
    if (p.own && p.own->format->format == format && p.own->w == w && p.own->h == h) return true;
    SDL_FreeSurface(p.own);
    p.own = as_screen(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (!p.own) return false;
    SDL_SetSurfaceBlendMode(p.own, SDL_BLENDMODE_NONE);
    return true;
}

// the sharp frame's place in a w by h window; none (0 high) where the game's frame is as large
SDL_Rect sharp_frame(const Presenter& p, int w, int h) {
    SDL_Rect r = sharp_place(w, h, p.wide);
    if (!p.sharp || r.h <= FRAME_H) r.h = 0;
    return r;
}

// the game's own frame given back where the frame is drawn into the window surface itself: after
// the classic picture up to 2.4 MB, after a window too large for the sharp frame's own pixels 14 MB
void free_own(Presenter& p) {
    SDL_FreeSurface(p.own);
    p.own = nullptr;
}

} // namespace

bool renderer_frame(Presenter& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(p.renderer, &w, &h); // the real pixels
    p.shown_w      = w;
    p.shown_h      = h;
    p.frame_w      = view_frame_width(w, h, p.wide);
    SDL_Rect sharp = sharp_frame(p, w, h);
    p.place        = sharp.h ? sharp : SDL_Rect{0, 0, p.frame_w, FRAME_H};
    SDL_Point size = sharp.h ? sharp_drawn(w, h, p.wide) : SDL_Point{p.frame_w, FRAME_H};
    // the game's frame: the card scales it, bars kept black; a sharp one is laid at its place
    SDL_RenderSetLogicalSize(p.renderer, sharp.h ? 0 : p.frame_w, sharp.h ? 0 : FRAME_H);
    p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  size.x, size.y);
    p.stale   = false;
    return p.texture && own_frame(p, SDL_PIXELFORMAT_ARGB8888, size.x, size.y);
}

void free_part(Presenter& p) {
    SDL_FreeSurface(p.part);
    p.part = nullptr;
}

bool lay_out(Presenter& p, SDL_Surface* win) {
    p.shown       = win;
    p.shown_px    = win->pixels;
    p.shown_w     = win->w;
    p.shown_h     = win->h;
    p.stale       = false;
    p.frame_w     = view_frame_width(win->w, win->h, p.wide);
    Uint32 format = win->format->format;
    p.direct      = argb_layout(format) && win->w == p.frame_w && win->h == FRAME_H;
    free_part(p);
    if (p.direct) {
        free_own(p);
        as_screen(win);
        return true;
    }
    SDL_Rect sharp = sharp_frame(p, win->w, win->h);
    if (sharp.h && argb_layout(format)) {
        p.place        = sharp;
        SDL_Point size = sharp_drawn(win->w, win->h, p.wide);
        bool straight  = size.x == sharp.w && size.y == sharp.h;
        if (straight) { // drawn straight into its place in the window
            free_own(p);
            p.part = as_screen(SDL_CreateRGBSurfaceWithFormatFrom(
                pixel_row(win, sharp.y) + sharp.x, sharp.w, sharp.h, 32, win->pitch, format));
        }
        if (straight ? !p.part : !own_frame(p, format, size.x, size.y)) // else scaled up to it
            return false;
        return SDL_FillRect(win, nullptr, pixel_of(win->format, BLACK)) == 0;
    }
    if (!own_frame(p, argb_layout(format) ? format : Uint32(SDL_PIXELFORMAT_ARGB8888), p.frame_w,
                   FRAME_H))
        return false;
    p.place = fit_frame(win->w, win->h, p.frame_w);
    return SDL_FillRect(win, nullptr, pixel_of(win->format, BLACK)) == 0;
}

SDL_Surface* unshown_frame(Presenter& p) {
    p.shown = nullptr;
    p.stale = true;
    free_part(p); // the surface it lay in is gone
    return own_frame(p, SDL_PIXELFORMAT_ARGB8888, p.frame_w, FRAME_H) ? p.own : nullptr;
}
