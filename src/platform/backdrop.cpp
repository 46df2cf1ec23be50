// Keeping the last frame and showing it darkened.

#include "platform/backdrop.h"

#include "render/pixels.h"
#include "render/road.h"
#include "render/scenery.h"
#include "render/view.h"

namespace {

constexpr Uint32 HALF = 0x7f7f7f; // each colour byte halved, after a shift right by one

} // namespace

SDL_Surface* keep_backdrop(SDL_Surface* kept, SDL_Surface* last_frame) {
    drop_backdrop(kept);
    return SDL_ConvertSurfaceFormat(last_frame, SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* scene_backdrop(SDL_Surface* kept, int w, int h) {
    drop_backdrop(kept);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) draw_road(s, project_road(), draw_board_things); // the background where it stands
    return s;
}

void draw_scene_backdrop(SDL_Surface* screen, SDL_Surface*& kept) {
    if (!kept || kept->w != screen->w || kept->h != screen->h)
        kept = scene_backdrop(kept, screen->w, screen->h);
    draw_backdrop(screen, kept);
}

SDL_Surface* drop_backdrop(SDL_Surface* kept) {
    if (kept) SDL_FreeSurface(kept);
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
    for (int y = 0; y < screen->h; y++) {
        Uint32* row = pixel_row(screen, y);
        for (int x = 0; x < screen->w; x++)
            row[x] = (row[x] & 0xff000000u) | ((row[x] >> 1) & HALF);
    }
}
