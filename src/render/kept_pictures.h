// Scaled pictures kept from frame to frame, by picture and size: each row's premultiplied
// pixels from its first to its last that is not fully transparent, with its longest run of fully
// opaque ones, in a fixed pool of 32 MB (render/page_store.h). The least recently used are given
// up when it is full; nothing here ever touches the heap.
#pragma once

#include <cstdint>

#include "render/cover.h"
#include "render/page_store.h"

constexpr int KEPT_PAGE_WORDS     = 512;   // pixels a page, 2 KB
constexpr int KEPT_PAGES          = 16384; // 32 MB in all
constexpr int KEPT_ENTRIES        = 8192;  // pictures kept at most (less the record 0)
constexpr int MAX_ROW_PX          = 500;   // wider scaled pictures are never kept
constexpr int MAX_ENTRY_PAGES     = 256;   // nor those that may need more pages (512 KB)
constexpr int FILL_PIXELS_A_FRAME = 65536; // a frame keeps new pictures until it filled this many

// Whether a scaled picture w by h may be kept: not too wide, and its pages bounded.
bool kept_admissible(int w, int h);
// The most pages a kept picture of `rows` rows of at most `width` pixels takes.
int kept_pages_for(int width, int rows);

// The kept picture `serial` scaled to w by h, made the newest in use; 0 when not kept.
uint16_t find_kept(uint32_t serial, int w, int h);

// Whether this frame may still keep a new picture of `area` pixels, and if so counts them.
bool kept_fill_allowed(int area);
// Starts a frame's count of pixels kept anew.
void begin_kept_frame();

// Keeping a picture: its rows first_row to first_row + rows - 1 handed in order to keep_row.
struct KeptWriter {
    uint16_t entry = 0, page = 0;
    int pages_used = 0;
    uint32_t* head = nullptr; // the current page's first word: its first row and rows
    uint32_t* at   = nullptr; // where the next row goes
    uint32_t* end  = nullptr; // the current page's end
    int next_row   = 0;
};
// Takes room for a picture whose rows first_row on hold at most `width` pixels each; false when
// there is none (too big), and then nothing is kept.
bool begin_keeping(KeptWriter& k, uint32_t serial, int w, int h, int first_row, int rows,
                   int width);
// Keeps the next row: `row` indexed by column, of which from to to - 1 are filled (any others
// fully transparent).
void keep_row(KeptWriter& k, const uint32_t* row, int from, int to);
// The kept picture, ready for find_kept; its spare pages given back.
uint16_t end_keeping(KeptWriter& k);

// Forgets every size kept of picture `serial` (a picture freed).
void forget_kept(uint32_t serial);
// Forgets every kept picture.
void clear_kept();

// for tests: every picture scaled anew, none kept; and what the cache did
extern bool kept_pictures_off;
struct KeptStats {
    long long hits, kept, passed; // laid from kept pixels, kept anew, drawn without keeping
    long long filled;             // pixels of the pictures kept anew, counted at their full size
};
extern KeptStats kept_stats;
// the store of kept pictures, for tests and for laying
const Store& kept_store();

// One kept row: its pixels seen.from to seen.to - 1 at px[seen.from] on (px indexed by column),
// of which solid.from to solid.to - 1 are fully opaque.
struct KeptRow {
    int y;
    Span seen, solid;
    const uint32_t* px;
};
// Calls f(row) for each row of kept picture `entry`, top to bottom.
template <typename F> void each_kept_row(uint16_t entry, F f) {
    const Store& s = kept_store();
    for (uint16_t page = s.entries[entry].first_page; page != NO_PAGE; page = s.next[page]) {
        const uint32_t* at = store_page(s, page);
        int y = int(at[0] & 0xffff), rows = int(at[0] >> 16);
        at++;
        for (int r = 0; r < rows; r++, y++) {
            Span seen  = {int(at[0] & 0xffff), int(at[0] >> 16)};
            Span solid = {int(at[1] & 0xffff), int(at[1] >> 16)};
            f(KeptRow{y, seen, solid, at + 2 - seen.from});
            at += 2 + (seen.to - seen.from);
        }
    }
}
