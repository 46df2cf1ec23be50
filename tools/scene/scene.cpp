// scene: draws real frames of the game without a window and writes them as PNG files, for the
// README's pictures and for looking at the road anywhere on the course.
// Usage (run from the repository root):
//   scene OUT.png POSITION KIND [AHEAD...]
//     one frame: the camera car at POSITION boards, the player driving KIND (0 to 5), and each
//     rival in turn AHEAD boards in front of the camera car
//   scene --race OUTDIR KIND FIRST COUNT STEP
//     a race from its start, driven by the tests' autopilot: frames FIRST, FIRST + STEP, ...
//     (COUNT of them, counted from the countdown) written as OUTDIR/frame-NNNN.png

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "autopilot.h"
#include "cars/cars.h"
#include "game/boundary.h"
#include "state/globals.h"
#include "state/random.h"

namespace {

SDL_Surface* screen = nullptr;
Uint8 keys[SDL_NUM_SCANCODES];

bool save(const char* path) {
    if (IMG_SavePNG(screen, path) == 0) return true;
    std::fprintf(stderr, "scene: cannot write %s\n", path);
    return false;
}

int one_frame(int argc, char** argv) {
    car_y[0] = std::atof(argv[2]);
    mycar    = std::atoi(argv[3]) % CAR_KINDS;
    for (int c = 1; c < CAR; c++)
        car_y[c] = 2000 + 40 * c; // out of the way unless placed
    for (int a = 4, c = 1; a < argc && c < CAR; a++, c++) {
        car_y[c] = car_y[0] + std::atof(argv[a]);
        car_x[c] = 120 + (c * 211) % 560; // spread across the road
    }
    run_frame(screen, keys);
    return save(argv[1]) ? 0 : 1;
}

int race(char** argv) {
    mycar     = std::atoi(argv[3]) % CAR_KINDS;
    int first = std::atoi(argv[4]), count = std::atoi(argv[5]), step = std::atoi(argv[6]);
    keys[scancode_of(KEY_A)] = 1;
    run_frame(screen, keys); // the race start on the title
    for (int f = 0, saved = 0; saved < count && idx != TITLE; f++) {
        autopilot(keys);
        run_frame(screen, keys);
        if (f < first || (f - first) % step) continue;
        char path[512];
        std::snprintf(path, sizeof path, "%s/frame-%04d.png", argv[2], saved++);
        if (!save(path)) return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool racing = argc == 7 && std::strcmp(argv[1], "--race") == 0;
    if (!racing && argc < 4) {
        std::fprintf(stderr, "usage: scene OUT.png POSITION KIND [AHEAD...]\n"
                             "       scene --race OUTDIR KIND FIRST COUNT STEP\n");
        return 2;
    }
    std::string error;
    if (TTF_Init() != 0 || !load_assets(error)) {
        std::fprintf(stderr, "scene: cannot load %s\n", error.c_str());
        return 1;
    }
    seed_random(5);
    start_game();
    screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    return racing ? race(argv) : one_frame(argc, argv);
}
