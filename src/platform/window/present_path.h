// The path the frame takes to the screen, chosen once at start-up: an SDL renderer on a graphics
// card, or the window's own surface where OpenGL would draw on the processor.
#pragma once

#include <string>

// Whether an OpenGL driver that calls itself `name` (its GL_RENDERER) draws on the processor.
bool software_rasteriser(const char* name);

struct PathChoice {
    bool renderer; // an SDL renderer; else the window surface
    bool asked;    // by the user, through SDL_RENDER_DRIVER: it stands or falls
    std::string why;
};

// The renderer SDL_RENDER_DRIVER asks for; else SDL's OpenGL renderer (the hint set for it) where
// a graphics device exists and OpenGL, asked through a hidden window of its own, is not a
// software rasteriser; else the window surface. Why, in words, for TOLVO_VERBOSE.
PathChoice choose_path();
