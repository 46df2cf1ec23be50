// Tolvo Racer: the program's entry starts the platform layer, which runs the game.

#include "game/platform.h"

int main() {
    return run_game();
}
