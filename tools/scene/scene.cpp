// scene: draws one real frame of the game without a window and writes it as a PNG, for the
// README's pictures and for looking at the road anywhere on the course.
// Usage: scene OUT.png POSITION KIND [AHEAD...]  (run from the repository root)
//   POSITION  the camera car's place along the course, in boards
//   KIND      the player's car kind, 0 to 5
//   AHEAD     for each rival in turn, how many boards ahead of the camera car it drives

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/assets.h"
#include "cars/cars.h"
#include "game/frame.h"
#include "game/globals.h"
#include "game/random.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: scene OUT.png POSITION KIND [AHEAD...]\n");
        return 2;
    }
    std::string error;
    if (TTF_Init() != 0 || !load_assets(error)) {
        std::fprintf(stderr, "scene: cannot load %s\n", error.c_str());
        return 1;
    }
    seed_random(5);
    start_game();
    car_y[0] = std::atof(argv[2]);
    mycar    = std::atoi(argv[3]) % CAR_KINDS;
    for (int c = 1; c < CAR; c++)
        car_y[c] = 2000 + 40 * c; // out of the way unless placed
    for (int a = 4, c = 1; a < argc && c < CAR; a++, c++) {
        car_y[c] = car_y[0] + std::atof(argv[a]);
        car_x[c] = 120 + (c * 211) % 560; // spread across the road
    }
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    run_frame(screen, keys);
    if (IMG_SavePNG(screen, argv[1]) != 0) {
        std::fprintf(stderr, "scene: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
