// A picture's rows kept in an entry of a page store (render/page_store.h): each row's pixels from
// its first to its last that is not fully transparent, with its longest run of fully opaque ones.
//
// A page starts with a word of its first row (low half) and its rows (high half); each row is
// then a word of its first and end column, a word of its opaque run's, and its pixels. A row
// never straddles two pages.
#pragma once

#include <cstdint>

#include "render/cover.h"
#include "render/page_store.h"

// The most pages of `page_words` words that `rows` rows of at most `width` pixels take; NO_ROOM
// when a row does not fit on a page.
constexpr int NO_ROOM = 1 << 30;
int row_pages_for(int page_words, int width, int rows);

// Writing a picture's rows, in order, into an entry taken with row_pages_for's pages.
struct RowWriter {
    Store* store   = nullptr;
    uint16_t entry = 0, page = 0;
    int pages_used = 0;
    uint32_t* head = nullptr; // the current page's first word: its first row and rows
    uint32_t* at   = nullptr; // where the next row goes
    uint32_t* end  = nullptr; // the current page's end
    int next_row   = 0;
};
// Starts writing entry e's rows, the first of them row first_row.
void begin_rows(RowWriter& k, Store& s, uint16_t e, int first_row);
// Keeps the next row: `row` indexed by column, of which from to to - 1 are filled (any others
// fully transparent).
void keep_row(RowWriter& k, const uint32_t* row, int from, int to);
// Gives back the entry's pages no row went to.
void end_rows(RowWriter& k);

// One kept row: its pixels seen.from to seen.to - 1 from px[0] on (px[0] is column seen.from),
// of which solid.from to solid.to - 1 are fully opaque.
struct KeptRow {
    int y;
    Span seen, solid;
    const uint32_t* px;
};
// Calls f(row) for each row of entry e, top to bottom.
template <typename F> void each_kept_row(const Store& s, uint16_t e, F f) {
    for (uint16_t page = s.entries[e].first_page; page != NO_PAGE; page = s.next[page]) {
        const uint32_t* at = store_page(s, page);
        int y = int(at[0] & 0xffff), rows = int(at[0] >> 16);
        at++;
        for (int r = 0; r < rows; r++, y++) {
            Span seen  = {int(at[0] & 0xffff), int(at[0] >> 16)};
            Span solid = {int(at[1] & 0xffff), int(at[1] >> 16)};
            f(KeptRow{y, seen, solid, at + 2});
            at += 2 + (seen.to - seen.from);
        }
    }
}
