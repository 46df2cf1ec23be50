// The random engine behind rand_int and rand_step.

#include "game/random.h"

#include <random>
#include <sstream>

namespace {

std::mt19937& engine() {
    static std::mt19937 e{std::random_device{}()};
    return e;
}

} // namespace

void seed_random(uint32_t seed) { engine().seed(seed); }

// The engine writes its words and then its place as decimal numbers, and reads them back.
void save_random(uint32_t (&words)[RANDOM_WORDS]) {
    std::stringstream text;
    text << engine();
    for (uint32_t& w : words)
        text >> w;
}

bool random_state_ok(const uint32_t (&words)[RANDOM_WORDS]) {
    if (words[RANDOM_WORDS - 1] > RANDOM_WORDS - 1) return false;
    for (int i = 0; i < RANDOM_WORDS - 1; i++)
        if (words[i] & 0x7fffffffu) return true;
    return false;
}

bool load_random(const uint32_t (&words)[RANDOM_WORDS]) {
    if (!random_state_ok(words)) return false;
    std::stringstream text;
    for (uint32_t w : words)
        text << w << ' ';
    text >> engine();
    return true;
}

int rand_int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine()); }

int rand_step() { return rand_int(-1, 1); }
