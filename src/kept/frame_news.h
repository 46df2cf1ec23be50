// The news of one frame of the game's, taken once by the frame loop and handed to whoever follows
// the game around it: the game's state and the closing sequence's count before and after.
#pragma once

#include "state/globals.h"

struct FrameNews {
    bool played        = false; // the frame played a kept race rather than the player's keys
    int state_before   = TITLE; // the game's state as the frame began
    int state_after    = TITLE; // once it and what is kept after it were done
    int curtain_before = -1;    // frames_before_curtain() as the frame began
    int curtain_after  = -1;    // and after
};

// As a frame begins, its keys read (`played`: a kept race's): the game as it stands now.
FrameNews news_before(bool played);
// The frame and what is kept after it done: the game as it stands now.
void news_after(FrameNews& news);
