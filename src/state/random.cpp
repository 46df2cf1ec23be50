// The random engine behind rand_int and rand_step.

#include "state/random.h"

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

// The engine's next words are made from the top bit of its first word and the whole of the 623
// after it; the first word's low bits are never read again. With all of those zero it gives
// nothing but zeros for ever, whatever else it holds.
bool random_state_ok(const uint32_t (&words)[RANDOM_WORDS]) {
    constexpr uint32_t TOP_BIT = 0x80000000u;
    if (words[RANDOM_WORDS - 1] > RANDOM_WORDS - 1) return false;
    if (words[0] & TOP_BIT) return true;
    for (int i = 1; i < RANDOM_WORDS - 1; i++)
        if (words[i]) return true;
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
