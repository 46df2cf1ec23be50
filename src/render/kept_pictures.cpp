// The kept pictures' keys (picture serial and size, hashed into buckets), the pages' row layout,
// the frame's count of pixels kept anew, and the vector level the pixels were made with.

#include "render/kept_pictures.h"

#include <algorithm>

#include "render/wide.h"
#include "system/memory.h"

bool kept_pictures_off = false;
KeptStats kept_stats   = {};

namespace {

constexpr int BUCKETS = 4096; // a power of two

struct Key {
    uint32_t serial; // 0 for a free record
    uint16_t w, h;
    uint16_t tile;  // 0 for the whole picture
    uint16_t chain; // the next entry of its bucket, 0 at the end
};

// static, not on the heap: the pool is mapped only where it is written, and a smaller pool than
// the largest uses its first pages
alignas(4096) uint32_t pool[size_t(MAX_KEPT_PAGES) * KEPT_PAGE_WORDS];
uint16_t page_links[MAX_KEPT_PAGES];
StoreEntry records[KEPT_ENTRIES];
Key keys[KEPT_ENTRIES];
uint16_t buckets[BUCKETS];

Store store;
bool made           = false;
VectorLevel level   = VECTOR_NONE;    // what the kept pixels were filtered with
int pool_pages      = KEPT_PAGES;     // the pool's size at the frames' scale
int pool_limit      = MAX_KEPT_PAGES; // the most it may take, see limit_kept_pool
long long fill_left = FILL_PIXELS_A_FRAME;

unsigned bucket_of(uint32_t serial, int w, int h, int tile) {
    uint32_t x = serial * 0x9e3779b1u ^ uint32_t(w) * 0x85ebca6bu ^ uint32_t(h) * 0xc2b2ae35u ^
                 uint32_t(tile) * 0x27d4eb2fu;
    return (x ^ x >> 15) & (BUCKETS - 1);
}

void unlink_key(uint16_t e) {
    uint16_t* at = &buckets[bucket_of(keys[e].serial, keys[e].w, keys[e].h, keys[e].tile)];
    while (*at != e)
        at = &keys[*at].chain;
    *at     = keys[e].chain;
    keys[e] = {};
}

void forget_all() {
    store_clear(store);
    std::fill(std::begin(keys), std::end(keys), Key{});
    std::fill(std::begin(buckets), std::end(buckets), uint16_t(0));
}

// the store, made on first use and emptied when the pixel loops change (their pixels are the
// same, but a test comparing the two ways must see both made)
Store& ready_store() {
    if (!made || store.pages != pool_pages) {
        store_init(store, pool, KEPT_PAGE_WORDS, pool_pages, page_links, records, KEPT_ENTRIES,
                   unlink_key);
        forget_all();
        made = true, level = vector_level();
    }
    if (level != vector_level()) forget_all(), level = vector_level();
    return store;
}

} // namespace

// s squared times `at_one`, from at_one to `most` (`most` when that is less)
int grown_by_area(int at_one, double scale, int most) {
    double grown = at_one * std::max(scale, 1.0) * std::max(scale, 1.0);
    return grown >= most ? most : std::max(at_one, int(grown));
}

int kept_pages_at(double scale) { return grown_by_area(KEPT_PAGES, scale, pool_limit); }

void limit_kept_pool(int pages) {
    pages = std::clamp(pages, LEAST_KEPT_PAGES, MAX_KEPT_PAGES);
    if (pages < pool_limit) {
        made       = false; // the store is laid out anew over the smaller pool at its next use
        pool_pages = std::min(pool_pages, pages);
        // whole pages of memory: the pool starts on one, and KEPT_PAGE_WORDS words are 2 KB
        size_t from = size_t(pages) * KEPT_PAGE_WORDS * sizeof(uint32_t);
        give_back_pages(reinterpret_cast<char*>(pool) + from, sizeof(pool) - from);
    }
    pool_limit = pages;
}
int kept_pool_limit() { return pool_limit; }

int kept_fill_at(double scale) {
    return grown_by_area(FILL_PIXELS_A_FRAME, scale, MAX_FILL_PIXELS);
}

int kept_pages_for(int width, int rows) { return row_pages_for(KEPT_PAGE_WORDS, width, rows); }

bool kept_admissible(int w, int h) {
    return w <= MAX_ROW_PX && kept_pages_for(w, h) <= MAX_ENTRY_PAGES;
}

uint16_t find_kept(uint32_t serial, int w, int h, int tile) {
    Store& s = ready_store();
    for (uint16_t e = buckets[bucket_of(serial, w, h, tile)]; e != 0; e = keys[e].chain)
        if (keys[e].serial == serial && keys[e].w == w && keys[e].h == h && keys[e].tile == tile) {
            store_touch(s, e);
            return e;
        }
    return 0;
}

bool kept_fill_allowed(int area) {
    if (fill_left <= 0) return false;
    fill_left -= area;
    kept_stats.filled += area;
    return true;
}

void begin_kept_frame(double scale) {
    fill_left  = kept_fill_at(scale);
    pool_pages = kept_pages_at(scale);
}

bool begin_keeping(KeptWriter& k, uint32_t serial, int w, int h, int first_row, int rows, int width,
                   int tile) {
    int pages = kept_pages_for(width, rows);
    if ((tile == 0 && w > MAX_ROW_PX) || width > MAX_ROW_PX || pages > MAX_ENTRY_PAGES)
        return false;
    Store& s   = ready_store();
    uint16_t e = store_take(s, pages);
    if (e == 0) return false;
    keys[e] = {serial, uint16_t(w), uint16_t(h), uint16_t(tile), 0};
    begin_rows(k, s, e, first_row);
    return true;
}

uint16_t end_keeping(KeptWriter& k) {
    end_rows(k);
    Key& key         = keys[k.entry];
    uint16_t& bucket = buckets[bucket_of(key.serial, key.w, key.h, key.tile)];
    key.chain        = bucket;
    bucket           = k.entry;
    kept_stats.kept++;
    return k.entry;
}

void forget_kept(uint32_t serial) {
    if (!made) return;
    for (uint16_t e = 1; e < KEPT_ENTRIES; e++)
        if (keys[e].serial == serial) unlink_key(e), store_drop(store, e);
}

void clear_kept() {
    if (made) forget_all();
}

const Store& kept_store() { return ready_store(); }
