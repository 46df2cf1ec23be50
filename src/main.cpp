// Tolvo Racer: the program's entry reads the command line and starts the platform layer, which
// runs the game.

#include <cstdio>
#include <exception>

#include "platform/options.h"
#include "platform/run.h"

int main(int argc, char** argv) {
    // The game throws nothing itself; should a library ever throw (memory running out, say),
    // the game still ends with one line and a failure status instead of an abort.
    try {
        Options options;
        int status = parse_options(argc, argv, options, stdout, stderr);
        return status == KEEP_RUNNING ? run_game(options) : status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvo-racer: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tolvo-racer: an unexpected error\n");
    }
    return 1;
}
