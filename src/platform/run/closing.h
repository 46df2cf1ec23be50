// The closing sequence's memory, around the game rather than in it. At the goal of the last kind
// to finish, "Thank you for your playing!" shows for four seconds before the curtain falls over
// everything to the end. The curtain's finer picture (31 MB at 4x) is made on a thread of its own
// a third of a second before it falls, and the pool of kept pictures is given back meanwhile, so
// the picture takes the pool's place rather than adding to it. Once the curtain covers the screen,
// the finer pictures it hides are given back and the pool returns, as large as it may be. What the
// player sees is the same, pixel for pixel; the frames drawn without the pool cost more.
#pragma once

#include "kept/frame_news.h"

struct Closing {
    bool begun        = false; // the curtain's picture asked for (and the pool given back)
    int pool_before   = 0;     // the pool's bound before it was given back; 0: it was not
    bool curtain_down = false; // what the curtain hides given back and the pool returned
};

// After each frame (its `news`): what the closing sequence asks for now, once each in each closing
// sequence. Unless it ends the game (a kept race played back goes on to the title after it) only
// the curtain's picture is asked for in time: what the game draws next needs the rest.
void follow_closing(Closing& c, const FrameNews& news);
