// Keeping the last frame, drawing the road scene, and showing either darkened.

#include "platform/screens/backdrop.h"

#include "render/kept_pictures.h"
#include "render/pixels.h"
#include "scene/road.h"
#include "scene/scenery.h"

namespace {

constexpr Uint32 HALF = 0x7f7f7f; // each colour byte halved, after a shift right by one

// the kept pool's bound while a frame is kept (0: none is), to be given back when it is dropped
int pool_before = 0;

} // namespace

void dim_box(SDL_Surface* screen, SDL_Rect box) {
    SDL_Rect whole = {0, 0, screen->w, screen->h}, in;
    if (!SDL_IntersectRect(&box, &whole, &in)) return;
    for (int y = in.y; y < in.y + in.h; y++) {
        Uint32* row = pixel_row(screen, y);
        for (int x = in.x; x < in.x + in.w; x++)
            row[x] = (row[x] & 0xff000000u) | ((row[x] >> 1) & HALF);
    }
}

SDL_Surface* keep_backdrop(SDL_Surface* kept, SDL_Surface* last_frame) {
    drop_backdrop(kept);
    pool_before = kept_pool_limit();
    limit_kept_pool(LEAST_KEPT_PAGES); // its pages given back before the copy takes as many
    return SDL_ConvertSurfaceFormat(last_frame, SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* drop_backdrop(SDL_Surface* kept) {
    if (kept) SDL_FreeSurface(kept);
    // the bound as it was, unless another was set meanwhile (the picture changed)
    if (pool_before > 0 && kept_pool_limit() == LEAST_KEPT_PAGES) limit_kept_pool(pool_before);
    pool_before = 0;
    return nullptr;
}

void draw_backdrop(SDL_Surface* screen, SDL_Surface* kept) {
    if (kept) {
        SDL_SetSurfaceBlendMode(kept, SDL_BLENDMODE_NONE);
        if (kept->w == screen->w && kept->h == screen->h)
            SDL_BlitSurface(kept, nullptr, screen, nullptr);
        else // the window resized since it was kept: stretched over the whole screen
            SDL_BlitScaled(kept, nullptr, screen, nullptr);
    }
    dim_box(screen, {0, 0, screen->w, screen->h});
}

void draw_scene_backdrop(SDL_Surface* screen) {
    draw_road(screen, project_road(), draw_board_things); // the background where it stands
    dim_box(screen, {0, 0, screen->w, screen->h});
}
