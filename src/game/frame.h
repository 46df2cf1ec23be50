// One frame of the game without the platform: the scene, the state handlers, and whether the
// game asks to end. Tests and benchmarks run real frames through it without a window.
#pragma once

#include <SDL.h>
#include <string>

// what the frame asks of the platform layer
enum FrameResult {
    FRAME_SHOW, // present the frame and go on
    FRAME_END,  // the game is over: shut down with success, without presenting this frame
    FRAME_FAIL, // a file could not be loaded: say frame_error and end with failure
};

// the game's own start-up after the files are loaded: board tables, course, grid, title state
void start_game();

// draws one frame onto the 800 by 600 `screen` and runs the state handlers with the keyboard
// snapshot `key` (indexed by scan code, 1 while a key is held)
FrameResult run_frame(SDL_Surface* screen, const Uint8* key);

// The same frame's rules without a picture: the handlers of the countdown, the race and the goal
// run with no screen, where their texts and pictures draw nothing; the road, the scene, the HUD
// and the additions are not drawn. For a race replayed unseen (the background's place, which only
// the picture uses, stays where it is). Car select's boxes need a screen: not for it.
FrameResult run_frame_unseen(const Uint8* key);

// What the platform adds to a frame that is shown, drawn last (none when null): given the frame's
// screen and the game's state when the frame began.
extern void (*frame_extras)(SDL_Surface* screen, int state_before);

// the closing sequence asks for the end from inside a frame
void request_end();
// a file that cannot be loaded during a frame ends the game with this reason
void fail_frame(const std::string& why);
extern std::string frame_error;
