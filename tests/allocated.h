// The bytes the program has allocated and not freed, as the allocator counts them (or the
// sanitizer's allocator, in that build).
#pragma once

#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
inline size_t allocated() { return __sanitizer_get_current_allocated_bytes(); }
#else
inline size_t allocated() { // what lies in the heaps and what was mapped on its own (a large block)
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
#endif
