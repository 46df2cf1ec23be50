// What the platform says on the finished frame, over the game's own picture: "REPLAY" while a
// kept race plays (but over the closing sequence's curtain), and for about a second after G,
// whether the ghost is now on or off. Each stands where none of the game's texts do, centred at
// the top.
#pragma once

#include <SDL.h>

#include "kept/frame_news.h"

constexpr int NOTICE_FRAMES = 60; // about a second

struct Notices {
    const char* passing = nullptr; // a notice shown for a while
    int frames_left     = 0;
};

// shows `text` (a string that lasts) for NOTICE_FRAMES frames from the next one on
void notify(Notices& n, const char* text);

// On a finished frame (its `news`): "REPLAY" when it played a kept race, unless the closing
// sequence's curtain covered it whole from its start, as it hides the place; and the passing
// notice, which counts down.
void draw_notices(SDL_Surface* screen, Notices& n, const FrameNews& news);
