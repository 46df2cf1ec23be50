// Tolvo Racer: the program's entry starts the platform layer, which runs the game.

#include <cstdio>
#include <exception>

#include "game/platform.h"

int main() {
    // The game throws nothing itself; should a library ever throw (memory running out, say),
    // the game still ends with one line and a failure status instead of an abort.
    try {
        return run_game();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvo-racer: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tolvo-racer: an unexpected error\n");
    }
    return 1;
}
