// The game's memory as the system holds it: pages mapped ahead of their first writes, pages given
// back, and the C library's heap told how to hand out large blocks and to give back what it frees.
#pragma once

#include <cstddef>

// Maps the pages of the `bytes` from `at` for writing, as the first writes would, their contents
// kept: in one call where the system has one, else a byte of each page written back.
void map_for_writing(void* at, size_t bytes);

// Gives the system back the pages of the `bytes` from `at`, which starts a page: they no longer
// count against the game, and what they held is lost (they read as zeros on Linux, as anything on
// Windows).
void give_back_pages(void* at, size_t bytes);

// Blocks of up to `bytes` come from the heap, where the memory of those freed before them is
// reused, rather than from fresh pages of their own (glibc only; elsewhere nothing).
void heap_blocks_up_to(size_t bytes);

// The heap's free memory given back to the system, which the heap would keep resident otherwise
// (glibc only; elsewhere nothing).
void give_back_heap();
