// The page store: free pages and free entry records each a list through their own links, and
// the entries in use a ring in the order of their last use.

#include "render/page_store.h"

namespace {

// Shares a fixed set of pages among entries, each owning a chain of them. Record 0 is the ring's
// head: its `next` is the newest entry and its `prev` the oldest, and an empty ring points at
// itself, so linking needs no special case. store_take gives up entries from the oldest end until
// a record and enough pages are free, and store_touch keeps an entry away from that end. A
// record's `next` is a ring link in use and a free-list link otherwise, so only entries in use may
// be touched or dropped.
void unlink(Store& s, uint16_t e) {
    StoreEntry& x          = s.entries[e];
    s.entries[x.prev].next = x.next;
    s.entries[x.next].prev = x.prev;
}

void link_newest(Store& s, uint16_t e) {
    StoreEntry& x = s.entries[e];
    x.prev = 0, x.next = s.entries[0].next;
    s.entries[x.next].prev = e;
    s.entries[0].next      = e;
}

// gives back the chain from `page` on
void free_chain(Store& s, uint16_t page) {
    while (page != NO_PAGE) {
        uint16_t after = s.next[page];
        s.next[page]   = s.free_page;
        s.free_page    = page;
        s.free_pages++;
        page = after;
    }
}

} // namespace

void store_init(Store& s, uint32_t* px, int page_words, int pages, uint16_t* next,
                StoreEntry* entries, int entry_count, void (*given_up)(uint16_t)) {
    s    = Store{};
    s.px = px, s.page_words = page_words, s.pages = pages, s.next = next;
    s.entries = entries, s.entry_count = entry_count, s.given_up = given_up;
    store_clear(s);
}

// given_up is not called for the entries lost, so the owner must empty its own keys as well.
void store_clear(Store& s) {
    for (int p = 0; p < s.pages; p++)
        s.next[p] = uint16_t(p + 1 < s.pages ? p + 1 : NO_PAGE);
    s.free_page  = s.pages > 0 ? 0 : NO_PAGE;
    s.free_pages = s.pages;
    s.entries[0] = {0, 0, NO_PAGE, 0};
    for (int e = 1; e < s.entry_count; e++) // free records linked through `next`
        s.entries[e] = {0, uint16_t(e + 1 < s.entry_count ? e + 1 : 0), NO_PAGE, 0};
    s.free_entry = s.entry_count > 1 ? 1 : 0;
}

uint16_t store_take(Store& s, int pages) {
    // Refused before the loop, which would otherwise give up every entry for a request that can
    // never fit.
    if (pages < 1 || pages > s.pages) return 0;
    while (s.free_pages < pages || s.free_entry == 0) {
        uint16_t oldest = s.entries[0].prev;
        if (oldest == 0) return 0; // nothing left to drop (pages lost: never so)
        if (s.given_up) s.given_up(oldest);
        store_drop(s, oldest);
    }
    uint16_t e     = s.free_entry;
    s.free_entry   = s.entries[e].next;
    uint16_t first = s.free_page, last = first;
    // With free pages 4, 7, 2 in list order and two asked for, the entry gets 4 and 7, and 2 heads
    // the free list.
    for (int p = 1; p < pages; p++)
        last = s.next[last];
    s.free_page  = s.next[last];
    s.next[last] = NO_PAGE;
    s.free_pages -= pages;
    s.entries[e] = {0, 0, first, uint16_t(pages)};
    link_newest(s, e);
    return e;
}

void store_shrink(Store& s, uint16_t e, int keep) {
    StoreEntry& x = s.entries[e];
    if (keep < 1 || keep >= x.pages) return;
    uint16_t last = x.first_page;
    for (int p = 1; p < keep; p++)
        last = s.next[last];
    free_chain(s, s.next[last]);
    s.next[last] = NO_PAGE;
    x.pages      = uint16_t(keep);
}

void store_touch(Store& s, uint16_t e) {
    if (s.entries[0].next == e) return;
    unlink(s, e);
    link_newest(s, e);
}

void store_drop(Store& s, uint16_t e) {
    unlink(s, e);
    // The chain goes back first, because resetting the record loses its first page.
    free_chain(s, s.entries[e].first_page);
    s.entries[e] = {0, s.free_entry, NO_PAGE, 0};
    s.free_entry = e;
}
