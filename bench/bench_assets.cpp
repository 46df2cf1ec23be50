// Start-up cost of the pictures: decoding every PNG file the game loads.

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "assets/files.h"

// Times reading and decoding the game's pictures one after another on one thread, without the
// checks, format conversion and preparation the game's own loading adds.
static std::vector<std::string> all_pictures() {
    std::vector<std::string> files = {TITLE_FILE, BG_FILE, SEA_FILE, MAKU_FILE};
    // Code 0 stands for no picture.
    for (int code = 1; code < OBJ_CODES; code++)
        files.push_back(OBJ_FILES[code]);
    for (int e = 0; e < CAR_IMAGES; e++)
        files.push_back(car_file(e));
    return files;
}

static void BM_DecodeEveryPicture(benchmark::State& state) {
    // Listed before the loop, so building the paths is not timed.
    std::vector<std::string> files = all_pictures();
    for (auto _ : state)
        for (const std::string& f : files) {
            SDL_Surface* s = IMG_Load(f.c_str());
            if (!s) state.SkipWithError(("cannot load " + f).c_str());
            // Freeing is timed too, but keeps passes from piling up surfaces.
            SDL_FreeSurface(s);
        }
}
BENCHMARK(BM_DecodeEveryPicture)->Unit(benchmark::kMillisecond);
