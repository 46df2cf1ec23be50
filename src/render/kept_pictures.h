// Scaled pictures kept from frame to frame, by picture and size: their rows of premultiplied
// pixels (render/kept_rows.h) in a fixed pool (render/page_store.h) of 32 MB on a screen drawn at
// the game's own size, more on a screen drawn at a scale (see view.h), never more than 64 MB. The
// least recently used are given up when it is full; nothing here ever touches the heap. On a
// screen drawn at a scale a picture too wide or too tall to keep whole is kept in tiles.
#pragma once

#include <cstdint>

#include "render/kept_rows.h"

constexpr int KEPT_PAGE_WORDS     = 512;   // pixels a page, 2 KB
constexpr int KEPT_PAGES          = 16384; // 32 MB in all at the game's own size
constexpr int KEPT_ENTRIES        = 8192;  // pictures kept at most (less the record 0)
constexpr int MAX_ROW_PX          = 500;   // wider scaled pictures are never kept whole
constexpr int MAX_ENTRY_PAGES     = 256;   // nor those that may need more pages (512 KB)
constexpr int FILL_PIXELS_A_FRAME = 65536; // a frame keeps new pictures until it filled this many

// On a screen drawn at scale s the pool holds KEPT_PAGES times s squared pages and a frame keeps
// FILL_PIXELS_A_FRAME times s squared pixels anew (a scaled picture's pixels grow so), each at
// most these. Beyond the pool's bound, keeping more a frame only gives up sooner what was kept:
// a race at 2880x2160 costs 15 % less with the share held to the bound's scale than with four
// times as many pixels a frame.
constexpr int MAX_KEPT_PAGES  = 32768;  // 64 MB, reached at a scale of 1.41
constexpr int MAX_FILL_PIXELS = 131072; // reached at a scale of 1.41
// The tiles of a picture kept in pieces: columns and rows of the scaled picture, from its 0.
constexpr int KEPT_TILE_W = 480; // a tile's row fits on a page
constexpr int KEPT_TILE_H = 128; // so its pages stay within MAX_ENTRY_PAGES

// Beside the pictures drawn four times as finely the pool holds no more than 32 MB: they take
// the memory a larger pool would, and at 3840x2160 a race keeps as much of what it draws in 32 MB
// as in 64 (the CPU the same, within what one run differs from the next).
constexpr int BESIDE_FINEST_PAGES = KEPT_PAGES;

// The least bound of the pool: room for one picture. The closing sequence gives the rest back
// while its curtain's finer picture is made.
constexpr int LEAST_KEPT_PAGES = MAX_ENTRY_PAGES;

// The pool's pages and a frame's new pixels on a screen drawn at `scale`.
int kept_pages_at(double scale);
// The most pages the pool takes at any scale from now on (MAX_KEPT_PAGES until told; at least
// LEAST_KEPT_PAGES, and below KEPT_PAGES at the game's own size too). A smaller bound forgets every
// kept picture and gives the pages beyond it back to the system.
void limit_kept_pool(int pages);
// the bound limit_kept_pool set
int kept_pool_limit();
int kept_fill_at(double scale);

// Whether a scaled picture w by h may be kept: not too wide, and its pages bounded.
bool kept_admissible(int w, int h);
// The most pages a kept picture of `rows` rows of at most `width` pixels takes.
int kept_pages_for(int width, int rows);

// The kept picture `serial` scaled to w by h (or its tile `tile` counted from 1, 0 for the whole
// picture), made the newest in use; 0 when not kept.
uint16_t find_kept(uint32_t serial, int w, int h, int tile = 0);

// Whether this frame may still keep a new picture of `area` pixels, and if so counts them.
bool kept_fill_allowed(int area);
// Starts a frame's count of pixels kept anew, on a screen drawn at `scale`: the pool takes the
// scale's size (emptied when that changes) and the frame its share of new pixels.
void begin_kept_frame(double scale = 1);

// Keeping a picture: its rows first_row to first_row + rows - 1 handed in order to keep_row
// (render/kept_rows.h).
using KeptWriter = RowWriter;
// Takes room for a picture (or its tile `tile`, see find_kept) whose rows first_row on hold at
// most `width` pixels each; false when there is none (too big), and then nothing is kept.
bool begin_keeping(KeptWriter& k, uint32_t serial, int w, int h, int first_row, int rows, int width,
                   int tile = 0);
// The kept picture, ready for find_kept; its spare pages given back.
uint16_t end_keeping(KeptWriter& k);

// Forgets every size kept of picture `serial` (a picture freed).
void forget_kept(uint32_t serial);
// Forgets every kept picture.
void clear_kept();

// for tests: every picture scaled anew, none kept; and what the cache did
extern bool kept_pictures_off;
struct KeptStats {                // (a picture kept in tiles counts each tile)
    long long hits, kept, passed; // laid from kept pixels, kept anew, drawn without keeping
    long long filled;             // pixels of the pictures kept anew, counted at their full size
};
extern KeptStats kept_stats;
// the store of kept pictures, for tests and for laying
const Store& kept_store();
