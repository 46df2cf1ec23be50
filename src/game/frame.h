// One frame of the game without the platform: the scene, the state handlers, and whether the
// game asks to end. Tests and benchmarks run real frames through it without a window.
#pragma once

#include <SDL.h>

// what the frame asks of the platform layer
enum FrameResult {
    FRAME_SHOW, // present the frame and go on
    FRAME_END,  // shut down and end the program with success, without presenting this frame
};

// the game's own start-up after the files are loaded: board tables, course, grid, title state
void start_game();

// draws one frame onto the 800 by 600 `screen` and runs the state handlers with the keyboard
// snapshot `key` (indexed by scan code, 1 while a key is held)
FrameResult run_frame(SDL_Surface* screen, const Uint8* key);

// the closing sequence asks for the end from inside a frame
void request_end();
