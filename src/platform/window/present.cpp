// Presenting: the window opened for the path chosen, the frame's surfaces laid out anew after a
// size change, the window surface's pages mapped ahead, and each frame copied or uploaded and
// shown.

#include "platform/window/present.h"

#include <climits>
#include <cstdint>

#include "assets/scaled_faces.h"
#include "kept/settings.h" // WINDOW_MIN_W, WINDOW_MIN_H
#include "platform/window/frame_surfaces.h"
#include "platform/window/present_path.h"
#include "render/pixels.h"
#include "scene/draw.h" // BLACK
#include "system/memory.h"

void (*before_mapping)() = nullptr;

namespace {

// the game's window: resizable, no smaller than half the picture, at its real pixels on a
// high-density display (under X11 a unit is a pixel and this changes nothing)
SDL_Window* make_window(const char* caption, SDL_Point size, Uint32 flags) {
    SDL_Window* w =
        SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w) SDL_SetWindowMinimumSize(w, WINDOW_MIN_W, WINDOW_MIN_H);
    return w;
}

bool open_renderer(Presenter& p) {
    p.renderer = SDL_CreateRenderer(p.window, -1, 0);
    return p.renderer && renderer_frame(p);
}

void close_renderer(Presenter& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.renderer) SDL_DestroyRenderer(p.renderer);
    p.texture  = nullptr;
    p.renderer = nullptr;
}

// Maps the pages of `bytes` from `at` for writing, as the first writes would, their contents
// kept.
void map_pages(Uint8* at, size_t bytes) {
    if (before_mapping) before_mapping();
    map_for_writing(at, bytes);
}

void mapped(Presenter& p) {
    if (p.mapping.joinable()) p.mapping.join();
}

// SDL sizes a window's surface in an int of bytes: a window larger than that (30000 by 30000)
// would have it ask for a wrapped-round size, so it is not asked at all
bool surface_fits(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return int64_t(w) * h * 4 <= INT_MAX;
}

} // namespace

bool open_presenter(Presenter& p, const char* caption, std::string& error, SDL_Point size,
                    bool wide) {
    p.wide = wide;
    // the window surface in the window system's memory, never an OpenGL texture in disguise
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    PathChoice c = choose_path();
    p.window     = make_window(caption, size, c.renderer && !c.asked ? SDL_WINDOW_OPENGL : 0);
    if (!p.window) {
        error = SDL_GetError();
        return false;
    }
    if (c.renderer) {
        if (open_renderer(p)) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(p.renderer, &info);
            p.how = std::string("the renderer ") + info.name + " (" + c.why + ")";
            return true;
        }
        if (c.asked) { // the user's choice stands or falls
            error = SDL_GetError();
            return false;
        }
        // OpenGL looked fast but its renderer failed: a plain window for the window surface
        c.why = std::string("the OpenGL renderer failed: ") + SDL_GetError();
        close_renderer(p);
        SDL_DestroyWindow(p.window);
        p.window = make_window(caption, size, 0);
        if (!p.window) {
            error = SDL_GetError();
            return false;
        }
    }
    p.how = "the window surface (" + c.why + ")";
    return true;
}

void ready_window_surface(Presenter& p) {
    if (p.renderer || p.mapping.joinable()) return;
    // the size the window system gave the window (full screen, say) taken in first: SDL makes
    // the surface anew once it hears of it
    SDL_PumpEvents();
    SDL_Surface* win = SDL_GetWindowSurface(p.window);
    if (!win) return;
    p.mapping = std::thread(map_pages, static_cast<Uint8*>(win->pixels),
                            size_t(win->pitch) * size_t(win->h));
    // Shown once, black, meanwhile: the window system's first reading of a new surface maps its
    // pages on its side too (14 ms at 3840 by 2160), done here beside the mapping rather than in
    // the first frame's presenting.
    SDL_UpdateWindowSurface(p.window);
}

void window_resized(Presenter& p) { p.stale = true; }

void set_wide_view(Presenter& p, bool wide) {
    p.stale = p.stale || wide != p.wide; // laid out anew, with a frame of the view's width
    p.wide  = wide;
}

SDL_Surface* frame_target(Presenter& p) {
    if (p.renderer) {
        // the real pixels may change without a size change of the window (moved to a display of
        // another density)
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(p.renderer, &w, &h);
        if (p.stale || w != p.shown_w || h != p.shown_h) {
            if (!renderer_frame(p)) return nullptr;
            open_faces_at(view_of(p.own).scale); // here, not while a text is drawn
        }
        return p.own;
    }
    mapped(p); // before SDL may free the surface
    if (!surface_fits(p.window)) return unshown_frame(p);
    SDL_Surface* win = SDL_GetWindowSurface(p.window); // made anew after a size change
    if (!win) return unshown_frame(p);
    // a surface made anew may come back in the same place and size, its pixels elsewhere
    bool laid_out = p.stale || win != p.shown || win->pixels != p.shown_px || win->w != p.shown_w ||
                    win->h != p.shown_h;
    if (laid_out && !lay_out(p, win)) return nullptr;
    SDL_Surface* frame = p.direct ? win : p.part ? p.part : p.own;
    if (laid_out) open_faces_at(view_of(frame).scale);
    return frame;
}

bool show_frame(SDL_Surface* frame, SDL_Surface* win, const SDL_Rect& place, Stretcher& s) {
    SDL_Rect to = place;
    if (place.w == frame->w && place.h == frame->h)
        return SDL_BlitSurface(frame, nullptr, win, &to) == 0;
    if (argb_layout(frame->format->format) && frame->format->format == win->format->format) {
        stretch(frame, win, place, s);
        return true;
    }
    return SDL_BlitScaled(frame, nullptr, win, &to) == 0;
}

void present_frame(Presenter& p) {
    if (p.renderer) {
        SDL_UpdateTexture(p.texture, nullptr, p.own->pixels, p.own->pitch);
        SDL_RenderClear(p.renderer);
        bool sharp = p.own->h > FRAME_H; // laid at its place, scaled up to it where drawn smaller
        SDL_RenderCopy(p.renderer, p.texture, nullptr, sharp ? &p.place : nullptr);
        SDL_RenderPresent(p.renderer);
        return;
    }
    if (p.shown && (p.direct || p.part || show_frame(p.own, p.shown, p.place, p.stretcher)))
        SDL_UpdateWindowSurface(p.window);
}

void close_presenter(Presenter& p) {
    mapped(p);
    close_renderer(p);
    free_part(p);
    SDL_FreeSurface(p.own);
    if (p.window) SDL_DestroyWindow(p.window);
    p = Presenter{};
}
