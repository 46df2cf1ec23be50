// The cost of one real frame of the road view, drawn at a spread of course positions.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <string>

#include "assets/assets.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/frame.h"

namespace {

constexpr int POSITIONS = 16; // course positions spread evenly round the loop

bool ready() {
    static bool ok = [] {
        std::string error;
        if (TTF_Init() != 0 || !load_assets(error)) return false;
        start_game();
        return true;
    }();
    return ok;
}

void BM_Frame(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("cannot load the game's files (run from the repository root)");
        return;
    }
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    int n                         = 0;
    for (auto _ : state) {
        car_y[0] = double(n++ % POSITIONS) * CMAX / POSITIONS;
        run_frame(screen, keys);
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace
