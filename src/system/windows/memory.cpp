// The pages asked for by touching them, and given back with VirtualAlloc's MEM_RESET and
// VirtualUnlock (out of the working set); Windows' heap has nothing to be told.

#include "system/memory.h"

#include <cstdint>

#include "system/windows/wide.h"

namespace {

uintptr_t page_size() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

void map_for_writing(void* at, size_t bytes) {
    uintptr_t start = uintptr_t(at);
    uintptr_t page  = page_size();
    uintptr_t first = start & ~(page - 1);
    for (uintptr_t a = first < start ? first + page : first; a < start + bytes; a += page)
        *reinterpret_cast<volatile unsigned char*>(a) =
            *reinterpret_cast<volatile unsigned char*>(a);
}

// what they held is lost, not zeroed: the pool lays its store out anew over them
void give_back_pages(void* at, size_t bytes) {
    if (VirtualAlloc(at, bytes, MEM_RESET, PAGE_READWRITE)) VirtualUnlock(at, bytes);
}

void heap_blocks_up_to(size_t) {}

void give_back_heap() {}
