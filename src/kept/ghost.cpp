// The ghost's path is the player's car of the best race replayed frame by frame at the
// countdown; drawing it is the player's car drawn where the path says, without its shadow.

#include "kept/ghost.h"

#include "assets/assets.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/boundary.h"
#include "kept/race_state.h"
#include "kept/recorder.h"
#include "render/board.h"
#include "render/pixels.h"
#include "render/scaler.h"
#include "scene/scenery.h"
#include "state/globals.h"

namespace {

const Ghost* ghost_now  = nullptr;
const bool* ghost_shown = nullptr;

GhostSpot spot_now() { return {car_x[0], car_y[0], car_lr[0]}; }

// every pixel of a 32-bit ARGB picture at half its opacity
void halve_opacity(SDL_Surface* img) {
    for (int y = 0; y < img->h; y++) {
        Uint32* row = pixel_row(img, y);
        for (int x = 0; x < img->w; x++) {
            Uint32 a = row[x] >> 24;
            row[x]   = (row[x] & 0xffffff) | ((a + 1) / 2) << 24;
        }
    }
}

// a copy of `img` at half its opacity, prepared for scaling, drawn from the detail of `img` at
// half its opacity too (so the sharp picture draws the ghost as finely as the car, from the
// car's own finer pictures)
SDL_Surface* see_through(SDL_Surface* img) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    halve_opacity(copy);
    prepare_picture(copy);
    share_faded(copy, img);
    return copy;
}

// the race replayed from its start until its frames end or it leaves the race
void follow(const Replay& best, std::vector<GhostSpot>& path) {
    if (!put_race_state(best.start)) return;
    bool held = hold_sounds(true);
    path.push_back(spot_now());
    Uint8 keys[SDL_NUM_SCANCODES];
    for (uint8_t bits : best.frames) {
        replay_keys(bits, keys);
        if (run_frame_unseen(keys) != FRAME_SHOW || !racing()) break;
        path.push_back(spot_now());
    }
    hold_sounds(held);
}

} // namespace

void prepare_ghost(Ghost& g, const Replay& best, bool any_kind) {
    forget_ghost(g);
    std::string now = take_race_state();
    int kind        = mycar;
    follow(best, g.path);
    int raced = mycar; // the kind the race was driven with
    restore_race_state(now);
    if ((!any_kind && raced != kind) || g.path.empty()) return forget_ghost(g);
    g.kind     = raced;
    g.any_kind = any_kind;
    kind       = raced;
    for (int f = 0; f < CAR_FRAMES; f++)
        g.pictures[f] = see_through(img_car[kind * CAR_FRAMES + f]);
}

void forget_ghost(Ghost& g) {
    for (SDL_Surface*& p : g.pictures) {
        if (p) free_picture(p);
        p = nullptr;
    }
    g.kind     = -1;
    g.any_kind = false;
    g.path.clear();
    g.frame = -1;
}

void show_ghost(const Ghost* g, const bool* shown) {
    ghost_now   = g;
    ghost_shown = shown;
}

void draw_ghost(SDL_Surface* screen, int i, int n, double ux, double uy, double /*uw*/) {
    const Ghost* g = ghost_now;
    if (!g || !ghost_shown || !*ghost_shown || !racing()) return;
    if (g->kind != mycar && !g->any_kind) return;
    if (g->frame < 0 || size_t(g->frame) >= g->path.size()) return;
    const GhostSpot& s = g->path[g->frame];
    if (player_board(s.y) != n) return;
    SDL_Surface* img = g->pictures[3 + s.lr];
    if (!img) return;
    // as the player's car is drawn, on the ghost's board
    draw_see_through(screen, img, on_board(i, ux, s.x), uy - car_lift(g->kind, i), car_scale(i));
}
