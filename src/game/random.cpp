// The random engine behind rand_int and rand_step.

#include "game/random.h"

#include <random>

namespace {

std::mt19937& engine() {
    static std::mt19937 e{std::random_device{}()};
    return e;
}

} // namespace

void seed_random(uint32_t seed) { engine().seed(seed); }

int rand_int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine()); }

int rand_step() { return rand_int(-1, 1); }
