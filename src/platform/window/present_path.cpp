// The choice of path: a cheap look for a graphics device first, then OpenGL's own name for itself.

#include "platform/window/present_path.h"

#include <SDL.h>

#include "system/graphics_device.h"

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

} // namespace

bool software_rasteriser(const char* name) {
    if (!name || !*name) return true; // a driver that will not say is not trusted to be fast
    for (const char* s : SOFTWARE_RASTERISERS)
        if (SDL_strcasestr(name, s)) return true;
    return false;
}

PathChoice choose_path() {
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
