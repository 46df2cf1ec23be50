// Rows written into and read from a page store's entry.

#include "render/kept_rows.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t half_words(int low, int high) { return uint32_t(low) | uint32_t(high) << 16; }

void start_page(RowWriter& k) {
    k.head    = store_page(*k.store, k.page);
    k.head[0] = half_words(k.next_row, 0);
    k.at      = k.head + 1;
    k.end     = k.head + k.store->page_words;
}

} // namespace

int row_pages_for(int page_words, int width, int rows) {
    int per_page = (page_words - 1) / (std::max(width, 0) + 2);
    if (per_page == 0) return NO_ROOM; // a row wider than a page
    return std::max(1, (rows + per_page - 1) / per_page);
}

void begin_rows(RowWriter& k, Store& s, uint16_t e, int first_row) {
    k            = RowWriter{};
    k.store      = &s;
    k.entry      = e;
    k.page       = s.entries[e].first_page;
    k.pages_used = 1;
    k.next_row   = first_row;
    start_page(k);
}

void keep_row(RowWriter& k, const uint32_t* row, int from, int to) {
    while (from < to && row[from] >> 24 == 0) // trimmed to what is not fully transparent
        from++;
    while (to > from && row[to - 1] >> 24 == 0)
        to--;
    Span solid = {0, 0};
    for (int x = from; x < to;) { // the longest run of fully opaque pixels
        int start = x;
        while (x < to && row[x] >> 24 == 255)
            x++;
        if (x - start > solid.to - solid.from) solid = {start, x};
        if (x == start) x++;
    }
    if (k.at + 2 + (to - from) > k.end) { // on to the next page of the chain
        k.page = k.store->next[k.page];
        k.pages_used++;
        start_page(k);
    }
    k.at[0] = half_words(from, to);
    k.at[1] = half_words(solid.from, solid.to);
    std::memcpy(k.at + 2, row + from, sizeof(uint32_t) * size_t(to - from));
    k.at += 2 + (to - from);
    k.head[0] += 1u << 16;
    k.next_row++;
}

void end_rows(RowWriter& k) { store_shrink(*k.store, k.entry, k.pages_used); }
