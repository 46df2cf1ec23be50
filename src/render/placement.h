// Where a scaled picture lands: the halving it is filtered from, its finer levels on a screen
// drawn at a scale, and the screen pixels that can show something of it.
#pragma once

#include <SDL.h>

#include "render/halvings.h"

// Where a scaled picture lands: the halving it is filtered from and the screen pixels x0 to
// x1 - 1 of rows y0 to y1 - 1 that can show something of it.
struct Placement {
    const Level* s;
    int x0, x1, y0, y1;
    bool finer; // s is one of the picture's finer levels
    bool faded; // s is another picture's, each scaled pixel drawn at half its opacity
};

// Places picture `img` scaled to w2 by h2 with its top-left at the screen pixel (left, top), on a
// screen of columns `cols` and `screen_h` rows, filtered from its finer levels only when `fine` (a
// screen drawn at a scale); false when nothing of it can show there.
bool place(Span cols, int screen_h, SDL_Surface* img, int left, int top, int w2, int h2, bool fine,
           Placement& p);

// the scaled pixels i that can show any of source pixels lo to hi - 1
void reach(int lo, int hi, int size, int src, int& i0, int& i1);
