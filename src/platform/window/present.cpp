// Presenting: the choice of path at start-up (a cheap look for a graphics device, then OpenGL's
// own name for itself), the window surface's layout after each size change, and the frame's copy.

#include "platform/window/present.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include "assets/scaled_faces.h"
#include "kept/settings.h" // WINDOW_MIN_W, WINDOW_MIN_H
#include "render/pixels.h"
#include "scene/draw.h" // BLACK

void (*before_mapping)() = nullptr;

namespace {

// names, or parts of names, that OpenGL drivers drawing on the processor give as GL_RENDERER
constexpr const char* SOFTWARE_RASTERISERS[] = {
    "llvmpipe", // Mesa's, compiled by LLVM
    "softpipe", // Mesa's reference rasteriser
    "swrast",   // Mesa's oldest, and the name of its driver
    "software", // "Software Rasterizer", and any other that says so
};

// the video drivers where an OpenGL driver may reach a graphics card
constexpr const char* GL_VIDEO_DRIVERS[] = {"x11", "wayland", "kmsdrm"};

constexpr unsigned GL_RENDERER_NAME = 0x1F01; // GL_RENDERER, for glGetString
using GetString                     = const unsigned char* (*)(unsigned);

// A graphics card shows itself as a render node of the kernel's DRM or as NVIDIA's own device:
// without one, every OpenGL driver draws on the processor, and loading one to ask would cost
// more than the whole rest of start-up.
bool graphics_device() {
    if (access("/dev/nvidia0", F_OK) == 0) return true;
    DIR* dir = opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (dirent* e = readdir(dir))
        if (SDL_strncmp(e->d_name, "renderD", 7) == 0) found = true;
    closedir(dir);
    return found;
}

bool gl_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* d : GL_VIDEO_DRIVERS)
        if (driver && SDL_strcasecmp(driver, d) == 0) return true;
    return false;
}

// what OpenGL calls itself here, asked through a hidden window of its own (the game's window
// stays free for whichever path is chosen); empty when OpenGL cannot be had
std::string gl_renderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return "";
    std::string name;
    if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
        auto get_string        = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* s = get_string ? get_string(GL_RENDERER_NAME) : nullptr;
        if (s) name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(gl);
    }
    SDL_DestroyWindow(probe);
    return name;
}

struct Choice {
    bool renderer;
    bool asked; // by the user, through SDL_RENDER_DRIVER
    std::string why;
};

Choice choose_path() {
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) return {true, true, "asked for by SDL_RENDER_DRIVER"};
    if (!gl_video_driver()) return {false, false, "the video driver has no OpenGL"};
    if (!graphics_device()) return {false, false, "no graphics device"};
    std::string gl = gl_renderer();
    if (gl.empty()) return {false, false, "no OpenGL"};
    if (software_rasteriser(gl.c_str())) return {false, false, "OpenGL is " + gl + ", in software"};
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    return {true, false, gl};
}

// the game's window: resizable, no smaller than half the picture, at its real pixels on a
// high-density display (under X11 a unit is a pixel and this changes nothing)
SDL_Window* make_window(const char* caption, SDL_Point size, Uint32 flags) {
    SDL_Window* w =
        SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w) SDL_SetWindowMinimumSize(w, WINDOW_MIN_W, WINDOW_MIN_H);
    return w;
}

// the game's own frame w by h in `format`, copied without blending
bool own_frame(Presenter& p, Uint32 format, int w, int h) {
    if (p.own && p.own->format->format == format && p.own->w == w && p.own->h == h) return true;
    SDL_FreeSurface(p.own);
    p.own = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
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

// the renderer's texture and the game's frame: frame_w wide and 600 high, or the sharp frame at
// the window's own pixels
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

void free_part(Presenter& p) {
    SDL_FreeSurface(p.part);
    p.part = nullptr;
}

// the game's own frame given back where the frame is drawn into the window surface itself: after
// the classic picture up to 2.4 MB, after a window too large for the sharp frame's own pixels 14 MB
void free_own(Presenter& p) {
    SDL_FreeSurface(p.own);
    p.own = nullptr;
}

// A window surface of the frame's size and a format the game draws is drawn into straight;
// any other gets the game's own frame, in the window's format where the game can draw that
// (so it is scaled without conversion), with the bars around it filled black once.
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
        return true;
    }
    SDL_Rect sharp = sharp_frame(p, win->w, win->h);
    if (sharp.h && argb_layout(format)) {
        p.place        = sharp;
        SDL_Point size = sharp_drawn(win->w, win->h, p.wide);
        bool straight  = size.x == sharp.w && size.y == sharp.h;
        if (straight) { // drawn straight into its place in the window
            free_own(p);
            p.part = SDL_CreateRGBSurfaceWithFormatFrom(pixel_row(win, sharp.y) + sharp.x, sharp.w,
                                                        sharp.h, 32, win->pitch, format);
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

// Maps the pages of `bytes` from `at` for writing, as the first writes would, their contents
// kept: in one call where the kernel has it, else a byte of each page written back.
void map_pages(Uint8* at, size_t bytes) {
    if (before_mapping) before_mapping();
    uintptr_t page  = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t first = uintptr_t(at) & ~(page - 1); // madvise starts on a page
#ifdef MADV_POPULATE_WRITE
    if (madvise(reinterpret_cast<void*>(first), uintptr_t(at) + bytes - first,
                MADV_POPULATE_WRITE) == 0)
        return;
#endif
    for (uintptr_t a = first < uintptr_t(at) ? first + page : first; a < uintptr_t(at) + bytes;
         a += page)
        *reinterpret_cast<volatile Uint8*>(a) = *reinterpret_cast<volatile Uint8*>(a);
}

void mapped(Presenter& p) {
    if (p.mapping.joinable()) p.mapping.join();
}

// The window without a surface: the game's frame, frame_w by FRAME_H, drawn and not shown; the
// window's surface asked for again at the next frame.
SDL_Surface* unshown_frame(Presenter& p) {
    p.shown = nullptr;
    p.stale = true;
    free_part(p); // the surface it lay in is gone
    return own_frame(p, SDL_PIXELFORMAT_ARGB8888, p.frame_w, FRAME_H) ? p.own : nullptr;
}

// SDL sizes a window's surface in an int of bytes: a window larger than that (30000 by 30000)
// would have it ask for a wrapped-round size, so it is not asked at all
bool surface_fits(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return int64_t(w) * h * 4 <= INT_MAX;
}

} // namespace

int wide_frame_width(int w, int h) {
    if (w <= 0 || h <= 0) return FRAME_W;
    int64_t wide = (int64_t(w) * FRAME_H * 2 + h) / (2 * int64_t(h)); // rounded, halves up
    return int(std::clamp<int64_t>(wide, FRAME_W, WIDEST));
}

SDL_Rect sharp_place(int w, int h, bool wide) {
    int fw = w, fh = h;
    if (int64_t(w) * FRAME_H < int64_t(h) * FRAME_W) // narrower than 4:3: as wide as the window
        fh = int(int64_t(w) * FRAME_H / FRAME_W);
    else // as high as the window: the 4:3 picture, or in the wide view up to 2.4 times as wide
        fw = std::min(w, wide ? int(widest_width(h)) : picture_width(height_scale(h)));
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

SDL_Point sharp_drawn(int w, int h, bool wide) {
    SDL_Rect r     = sharp_place(w, h, wide);
    int64_t pixels = int64_t(r.w) * r.h;
    if (pixels <= SHARP_MOST_PIXELS) return {r.w, r.h};
    // each side by the square root of the share; a pixel's rounding may leave it over, a little
    // smaller then
    for (double k = std::sqrt(double(SHARP_SCALED_PIXELS) / double(pixels));
         int64_t(r.w) * r.h > SHARP_SCALED_PIXELS; k *= 0.999)
        r = sharp_place(int(w * k), int(h * k), wide);
    return {r.w, r.h};
}

int view_frame_width(int w, int h, bool wide) { return wide ? wide_frame_width(w, h) : FRAME_W; }

SDL_Rect fit_frame(int w, int h, int frame_w) {
    // the smaller of the two scales, as a fraction, so a side that fits exactly stays exact
    bool by_width = int64_t(w) * FRAME_H <= int64_t(h) * frame_w;
    int fw        = by_width ? w : int(int64_t(h) * frame_w / FRAME_H);
    int fh        = by_width ? int(int64_t(w) * FRAME_H / frame_w) : h;
    // a wide frame's side short of the window's by a fraction of a pixel (1067 by 600 on 1920
    // by 1080) fills it rather than leave a black line; the frame as designed stays as it was
    bool wide = frame_w != FRAME_W;
    if (wide && fw == w - 1 && int64_t(h) * frame_w % FRAME_H != 0) fw = w;
    if (wide && fh == h - 1 && int64_t(w) * FRAME_H % frame_w != 0) fh = h;
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

bool software_rasteriser(const char* name) {
    if (!name || !*name) return true; // a driver that will not say is not trusted to be fast
    for (const char* s : SOFTWARE_RASTERISERS)
        if (SDL_strcasestr(name, s)) return true;
    return false;
}

bool open_presenter(Presenter& p, const char* caption, std::string& error, SDL_Point size,
                    bool wide) {
    p.wide = wide;
    // the window surface in the window system's memory, never an OpenGL texture in disguise
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Choice c = choose_path();
    p.window = make_window(caption, size, c.renderer && !c.asked ? SDL_WINDOW_OPENGL : 0);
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
