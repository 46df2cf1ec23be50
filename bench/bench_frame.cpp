// The cost of one full frame (road, scenery, cars and head-up display) at sixteen places round
// the course, drawn the game's way and the plain way: every sprite scaled into a temporary
// picture with SDL2_gfx's smoothing zoom and blitted, every text rendered and blitted anew.

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL2_rotozoom.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/frame.h"
#include "game/hud.h"
#include "game/random.h"
#include "render/road.h"
#include "render/scenery.h"

namespace {

constexpr int POSITIONS = 16; // course positions spread evenly round the loop

double position(int n) { return double(n % POSITIONS) * CMAX / POSITIONS; }

bool ready() {
    static bool ok = [] {
        std::string error;
        if (TTF_Init() != 0 || !load_assets(error)) return false;
        seed_random(1);
        start_game();
        return true;
    }();
    return ok;
}

SDL_Surface* new_screen() {
    return SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
}

void BM_Frame(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    SDL_Surface* screen           = new_screen();
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    int n                         = 0;
    for (auto _ : state) {
        car_y[0] = position(n++);
        run_frame(screen, keys);
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// ---- the plain way: the same drawings, each made the simple way ----

std::vector<SceneryDraw> recorded[POSITIONS]; // each position's drawings, far to near
std::vector<SceneryDraw>* recording       = nullptr;
const std::vector<SceneryDraw>* replaying = nullptr;

void record(const SceneryDraw& d) { recording->push_back(d); }

void plain_blit(SDL_Surface* screen, SDL_Surface* img, double x, double y) {
    SDL_Rect at = {int(x), int(y), 0, 0};
    SDL_BlitSurface(img, nullptr, screen, &at);
}

void plain_board(SDL_Surface* screen, int i, int, double, double, double) {
    for (const SceneryDraw& d : *replaying) {
        if (d.board != i) continue;
        if (!d.img) { // the shadow: a keyed, half-opaque picture with an ellipse
            if (d.sc < 1) continue;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(d.sc), int(d.sc / 4), 32,
                                                            SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
            SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 255, 0, 0));
            SDL_SetSurfaceAlphaMod(s, 128);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
            filledEllipseRGBA(r, Sint16(d.sc / 2), Sint16(d.sc / 8), Sint16(d.sc / 2),
                              Sint16(d.sc / 8), 0, 0, 0, 255);
            SDL_DestroyRenderer(r);
            plain_blit(screen, s, d.x - d.sc / 2, d.y - d.sc / 4);
            SDL_FreeSurface(s);
        } else if (d.sc == 0) { // the sea, unscaled
            plain_blit(screen, d.img, d.x, d.y);
        } else {
            SDL_Surface* z = zoomSurface(d.img, d.sc, d.sc, SMOOTHING_ON);
            plain_blit(screen, z, d.x - z->w / 2.0, d.y - z->h);
            SDL_FreeSurface(z);
        }
    }
}

void plain_text(SDL_Surface* screen, const HudText& t) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(t.fnt, t.text.c_str(), {0, 0, 0, 255});
    double x = t.x - s->w / 2.0, y = t.y - s->h / 2.0;
    plain_blit(screen, s, x + 2, y + 2);
    SDL_FreeSurface(s);
    s = TTF_RenderUTF8_Blended(t.fnt, t.text.c_str(), {t.col.r, t.col.g, t.col.b, 255});
    plain_blit(screen, s, x, y);
    SDL_FreeSurface(s);
}

void BM_FramePlain(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot load the game's files (run from the root)");
    SDL_Surface* screen           = new_screen();
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    for (int p = 0; p < POSITIONS; p++) { // what each position draws, taken from a real frame
        car_y[0]    = position(p);
        recording   = &recorded[p];
        scenery_spy = record;
        run_frame(screen, keys);
        scenery_spy = nullptr;
    }
    int n = 0;
    for (auto _ : state) {
        car_y[0]   = position(n);
        replaying  = &recorded[n++ % POSITIONS];
        RoadView v = project_road();
        scroll_background(v);
        draw_road(screen, v, plain_board);
        for (const HudText& t : hud_texts())
            plain_text(screen, t);
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_FramePlain)->Unit(benchmark::kMicrosecond);

} // namespace
