// Scaling a picture smoothly to another size, as SDL_SoftStretchLinear does (each pixel filtered
// between the four source pixels nearest its centre), cheaply enough to scale the game's frame
// up to a whole screen sixty times a second: each source row is scaled across once.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

// the filter of one direction: for each destination pixel, the first of its two source pixels
// and the second one's weight, in 256ths
struct Taps {
    std::vector<int32_t> at;
    std::vector<uint32_t> weight;
};

// eight destination pixels of a row filtered at once: their source pixels among the eight from
// `from`, and the second ones' weights for each byte, in the order the vector code takes them
struct Octet {
    int32_t from;
    int32_t first[8], second[8];
    int16_t weight[2][16];
};

// The filters for one pair of sizes and two source rows scaled across, kept from call to call.
struct Stretcher {
    int from_w = 0, from_h = 0, to_w = 0, to_h = 0; // the sizes the taps were made for
    Taps across, down;
    std::vector<Octet> octets;  // `across` eight at a time, where the processor can; else none
    std::vector<uint32_t> rows; // two source rows scaled across, one after the other
    int row_of[2] = {-1, -1};   // which source row each holds in this call; -1 for none
};

// Scales the whole of `src` (at least 2 by 2 pixels) to `place` in `dst`, which must lie within
// `dst`. Both have 32-bit pixels of the same layout; each byte of a pixel is filtered alike.
void stretch(const SDL_Surface* src, SDL_Surface* dst, const SDL_Rect& place, Stretcher& s);
