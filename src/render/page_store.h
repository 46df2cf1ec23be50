// A fixed pool of equal pages handed out in chains to entries, the least recently used entry
// given up when the pool or the entry records run out. No keys: the cache above it keeps its
// own and hears of every entry given up. Every array is the caller's, so a store never touches
// the heap and a second store (with its own pool) costs nothing but its arrays.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t NO_PAGE = 0xffff; // the end of a chain of pages

struct StoreEntry {
    uint16_t prev, next; // the use order, a ring through entry 0 (newest after it)
    uint16_t first_page; // its chain, linked through the store's `next`
    uint16_t pages;      // in use; 0 for a free entry record
};

struct Store {
    uint32_t* px        = nullptr; // pages * page_words pixels
    int page_words      = 0;
    int pages           = 0;
    uint16_t* next      = nullptr; // per page: the next of its chain, or of the free pages
    StoreEntry* entries = nullptr; // entry 0 holds the use order's ends, 1 to count - 1 are lent
    int entry_count     = 0;
    uint16_t free_page  = NO_PAGE; // the first free page
    int free_pages      = 0;
    uint16_t free_entry = 0; // the first free entry record (0: none), linked through `next`
    void (*given_up)(uint16_t entry) = nullptr; // told before an entry is dropped to make room
};

// Sets a store over the caller's arrays: px holds pages * page_words, next holds pages, entries
// holds entry_count (at most 65535 of either). Everything free.
void store_init(Store& s, uint32_t* px, int page_words, int pages, uint16_t* next,
                StoreEntry* entries, int entry_count, void (*given_up)(uint16_t));

// A new entry of `pages` pages, the newest in use, making room by dropping the least recently
// used ones (each told to given_up first); 0 when `pages` is more than the pool holds, and
// then nothing is dropped.
uint16_t store_take(Store& s, int pages);

// Gives back the pages of entry e beyond its first `keep` (keep >= 1).
void store_shrink(Store& s, uint16_t e, int keep);

// Makes entry e the newest in use.
void store_touch(Store& s, uint16_t e);

// Gives back entry e and its pages (given_up is not told: the caller drops it).
void store_drop(Store& s, uint16_t e);

// Gives back every entry and page.
void store_clear(Store& s);

// The pixels of page `page`.
inline uint32_t* store_page(const Store& s, uint16_t page) {
    return s.px + size_t(page) * size_t(s.page_words);
}
