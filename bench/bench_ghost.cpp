// The cost of the ghost's path, paid once at a race's countdown: the best race of the slowest
// kind (the camper van, about 6,300 frames to the goal's end, driven by the tests' autopilot)
// replayed unseen and silent, then the game put back.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

#include "../tests/autopilot.h" // the tests' own driver
#include "assets/assets.h"
#include "assets/audio.h"
#include "cars/cars.h"
#include "course/course.h"
#include "game/boundary.h"
#include "kept/ghost.h"
#include "kept/recorder.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/random.h"

namespace {

// the game on the title with `kind` chosen, its start grid drawn from `seed`
void fresh_game(int kind, uint32_t seed) {
    seed_random(seed);
    start_game();
    mycar = kind;
}

Replay best_race(int kind) {
    fresh_game(kind, 1);
    Recorder r;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    run_frame_unseen(keys);
    record_after(r, TITLE);
    do {
        autopilot(keys);
        record_before(r, keys);
        run_frame_unseen(keys);
    } while (record_after(r, RACE) != RECORD_ENDED);
    return r.replay;
}

void BM_GhostPath(benchmark::State& state) {
    static std::string error;
    static bool loaded = img_car[0] || (TTF_Init() == 0 && load_assets(error)); // once in all
    if (!loaded) return state.SkipWithError(error.c_str());
    hold_sounds(true);
    Replay best = best_race(1);
    hold_sounds(false);
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    fresh_game(1, 2);
    run_frame_unseen(keys); // a new race's countdown
    Ghost g;
    for (auto _ : state)
        prepare_ghost(g, best);
    state.counters["frames"] = double(g.path.size());
    forget_ghost(g);
}
BENCHMARK(BM_GhostPath)->Unit(benchmark::kMillisecond);

} // namespace
