// The cost the title pays each frame to name the player's keys in its controls line: the game's
// own keys, which fit at the first measure, against the keys with SDL's longest names, whose line
// is measured again at each shorter length until it fits.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <string>

#include "../tests/longest_keys.h" // the tests' own choice of keys
#include "assets/assets.h"
#include "game/boundary.h"
#include "platform/screens/extras.h"
#include "state/globals.h"

namespace {

void BM_TitleControlsLine(benchmark::State& state, bool longest) {
    static std::string error;
    static bool loaded = img_car[0] || (TTF_Init() == 0 && load_assets(error)); // once in all
    if (!loaded) return state.SkipWithError(error.c_str());
    start_game();
    static Records records;
    static RaceWatch watch;
    Settings keys       = longest ? longest_named_keys() : Settings{};
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    show_keys_of(keys);
    show_extras_of(&records, &watch);
    for (auto _ : state)
        draw_extras(screen, idx);
    show_extras_of(nullptr, nullptr);
    show_keys_of(GAME_SETTINGS);
    SDL_FreeSurface(screen);
}

} // namespace

BENCHMARK_CAPTURE(BM_TitleControlsLine, game_keys, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TitleControlsLine, longest_names, true)->Unit(benchmark::kMicrosecond);
