// The game's one random source: rivals' grid places and their steering changes. The game
// starts it from the system's entropy; tests seed it to replay the same traffic.
#pragma once

#include <cstdint>

void seed_random(uint32_t seed); // for tests, benchmarks and the scene tool

// The engine's whole state, to take a race up again where it stood: its 624 words and its place
// among them (0 to 624).
constexpr int RANDOM_WORDS = 625;
void save_random(uint32_t (&words)[RANDOM_WORDS]);
// whether the engine can be in this state and leave it: its place is 0 to 624, and the top bit of
// its first word or any bit of the other 623 is set (else it would give nothing but zeros)
bool random_state_ok(const uint32_t (&words)[RANDOM_WORDS]);
// false, with the engine untouched, for a state it cannot be in
bool load_random(const uint32_t (&words)[RANDOM_WORDS]);
int rand_int(int lo, int hi); // a whole number from lo to hi, both included, all equally likely
int rand_step();              // -1, 0 or +1, equally likely
