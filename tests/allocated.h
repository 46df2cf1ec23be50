// The bytes the program has allocated and not freed, as the allocator counts them (or the
// sanitizer's allocator, in that build).
#pragma once

#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
inline size_t allocated() { return __sanitizer_get_current_allocated_bytes(); }
#else
inline size_t allocated() { return mallinfo2().uordblks; }
#endif
