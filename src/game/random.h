// The game's one random source: rivals' grid places and their steering changes. The game
// starts it from the platform's entropy; tests seed it to replay the same traffic.
#pragma once

#include <cstdint>

void seed_random(uint32_t seed);
int rand_int(int lo, int hi); // a whole number from lo to hi, both included, all equally likely
int rand_step();              // -1, 0 or +1, equally likely
