// The kept texts' keys, looked through one by one (a frame asks for a few dozen texts at most),
// a hash of each text telling most of them apart before its bytes are compared.

#include "render/kept_texts.h"

#include <algorithm>
#include <cstring>

#include "render/kept_rows.h"
#include "render/pixels.h"

// Turns a face, a colour and a text into a page store entry holding the rendered rows. find_text
// looks for a match, and after a miss keep_text can be given the rendered surface, which it writes
// row by row into a newly taken entry. A key and its store record share one index, so a key must
// be emptied whenever its record is freed: the store does this through unlink_key when it gives up
// an entry, while forget_face and clear_texts do it themselves.
bool kept_texts_off  = false;
TextStats text_stats = {};

namespace {

struct Key {
    uint32_t hash;
    uint8_t face, bytes; // face: its place in `faces` plus one, 0 for a free record
    Colour colour;
    uint16_t w, h;
    // Holds no terminating zero, since 63 bytes fill it; compare over `bytes` only.
    char text[MAX_TEXT_BYTES];
};

uint32_t pool[size_t(TEXT_PAGES) * TEXT_PAGE_WORDS]; // static: mapped only where written
uint16_t page_links[TEXT_PAGES];
StoreEntry records[TEXT_ENTRIES];
Key keys[TEXT_ENTRIES];
TTF_Font* faces[MAX_TEXT_FACES];

Store store;
bool made = false;

void unlink_key(uint16_t e) { keys[e] = {}; }

Store& ready_store() {
    if (!made) {
        store_init(store, pool, TEXT_PAGE_WORDS, TEXT_PAGES, page_links, records, TEXT_ENTRIES,
                   unlink_key);
        made = true;
    }
    return store;
}

// the face's place in `faces` plus one, 0 when its texts are not kept
uint8_t face_number(TTF_Font* f) {
    for (int i = 0; i < MAX_TEXT_FACES; i++)
        if (f && faces[i] == f) return uint8_t(i + 1);
    return 0;
}

// FNV-1a of the text's bytes
uint32_t text_hash(const char* txt, size_t bytes) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < bytes; i++)
        h = (h ^ uint8_t(txt[i])) * 16777619u;
    return h;
}

bool same_colour(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

void keep_texts_of(TTF_Font* f) {
    if (!f || face_number(f)) return;
    for (TTF_Font*& slot : faces)
        if (!slot) {
            slot = f;
            return;
        }
}

void forget_face(TTF_Font* f) {
    uint8_t face = face_number(f);
    if (!face) return;
    for (uint16_t e = 1; e < TEXT_ENTRIES; e++)
        if (keys[e].face == face) {
            // store_drop does not call unlink_key, so the key is emptied here.
            keys[e] = {};
            store_drop(ready_store(), e);
        }
    faces[face - 1] = nullptr;
}

void forget_texts() {
    std::fill(std::begin(faces), std::end(faces), nullptr);
    clear_texts();
}

void clear_texts() {
    std::fill(std::begin(keys), std::end(keys), Key{});
    if (made) store_clear(store);
}

KeptText find_text(TTF_Font* f, const char* txt, Colour c) {
    uint8_t face = face_number(f);
    size_t bytes = std::strlen(txt);
    if (kept_texts_off || !face || bytes > MAX_TEXT_BYTES) return {0, 0, 0};
    uint32_t hash = text_hash(txt, bytes);
    for (uint16_t e = 1; e < TEXT_ENTRIES; e++) {
        const Key& k = keys[e];
        // A free record has face 0 and `face` is not 0 here, so an emptied key cannot match, even
        // for an empty text.
        if (k.hash == hash && k.face == face && k.bytes == bytes && same_colour(k.colour, c) &&
            std::memcmp(k.text, txt, bytes) == 0) {
            store_touch(ready_store(), e);
            text_stats.hits++;
            return {e, k.w, k.h};
        }
    }
    return {0, 0, 0};
}

KeptText keep_text(TTF_Font* f, const char* txt, Colour c, SDL_Surface* rendered) {
    uint8_t face = face_number(f);
    size_t bytes = std::strlen(txt);
    int w = rendered->w, h = rendered->h, pages = row_pages_for(TEXT_PAGE_WORDS, w, h);
    // For a 200 by 30 text a page holds 1023 / 202 = 5 rows, so 6 pages are asked for. A row wider
    // than a page gives NO_ROOM, which fails the page test.
    if (kept_texts_off || !face || bytes > MAX_TEXT_BYTES || h > 0xffff || pages > MAX_TEXT_PAGES ||
        rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        text_stats.passed++;
        return {0, 0, 0};
    }
    Store& s   = ready_store();
    uint16_t e = store_take(s, pages);
    if (e == 0) return {0, 0, 0};
    Key& k = keys[e];
    // Filled in only after store_take, which may empty this very key while giving up the oldest
    // text to free its record.
    k      = {text_hash(txt, bytes), face, uint8_t(bytes), c, uint16_t(w), uint16_t(h), {}};
    std::memcpy(k.text, txt, bytes);
    RowWriter rows;
    begin_rows(rows, s, e, 0);
    for (int y = 0; y < h; y++)
        keep_row(rows, pixel_row(rendered, y), 0, w);
    // Rows are stored without their transparent ends, so fewer pages may have been used than were
    // taken.
    end_rows(rows);
    text_stats.kept++;
    return {e, w, h};
}

const Store& kept_texts_store() { return ready_store(); }
