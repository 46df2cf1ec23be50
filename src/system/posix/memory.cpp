// The pages asked for with madvise(2), and glibc's heap with mallopt(3) and malloc_trim(3).

#include "system/memory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// Asks the system to map, drop or reuse pages; a refused request is not reported, and only
// map_for_writing has a fallback, touching pages by hand.
void map_for_writing(void* at, size_t bytes) {
    uintptr_t start = uintptr_t(at);
    uintptr_t page  = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t first = start & ~(page - 1); // madvise starts on a page
#ifdef MADV_POPULATE_WRITE
    if (madvise(reinterpret_cast<void*>(first), start + bytes - first, MADV_POPULATE_WRITE) == 0)
        return;
#endif
    // With 4096-byte pages and a block at 5000, this starts at 8192: the byte at 4096 is outside
    // the block. Volatile keeps the same-value writes from being optimised away.
    for (uintptr_t a = first < start ? first + page : first; a < start + bytes; a += page)
        *reinterpret_cast<volatile unsigned char*>(a) =
            *reinterpret_cast<volatile unsigned char*>(a);
}

void give_back_pages(void* at, size_t bytes) { madvise(at, bytes, MADV_DONTNEED); }

void heap_blocks_up_to(size_t bytes) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, int(bytes));
#else
    (void)bytes;
#endif
}

void give_back_heap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
