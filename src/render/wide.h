// The busiest pixel loops eight pixels at a time with AVX2, where the processor has it: the same
// sums, rounded the same way, as the loops that take two or four at a time, so every pixel comes
// out the same. Each returns the first pixel it left to those loops (fewer than eight remain).
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

// The taps of a scaled picture's screen columns, one array a field so that eight columns load
// at once: each column's two source pixels and their weights, repeated in both halves of a word.
struct WideTaps {
    std::vector<int32_t> at0, at1;
    std::vector<uint32_t> w0, w1;
};

// whether the wide loops run: the processor has AVX2, and `wide_loops_off` (for tests) is unset
bool wide_loops();
extern bool wide_loops_off;

// Each byte of pixels 0 to n - 1: (above * w0 + below * w1 + 128) / 256.
int between_rows_wide(const uint32_t* above, const uint32_t* below, uint32_t* out, int n, int w0,
                      int w1);

// Screen pixels a to b - 1 of a scaled row, filtered across from `from` by the taps of column
// x at index x - x0: laid over the screen row (premultiplied colour), or stored where every
// source pixel is known to be opaque.
int lay_row_wide(Uint32* out, const uint32_t* from, const WideTaps& xt, int x0, int a, int b);
int lay_opaque_wide(Uint32* out, const uint32_t* from, const WideTaps& xt, int x0, int a, int b);

// Pixels 0 to n - 1 with their own (straight) opacity laid over the target's row.
int over_row_wide(const Uint32* from, Uint32* to, int n);
