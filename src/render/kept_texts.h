// Texts rendered once and kept from frame to frame, by face, colour and text: their rows of
// straight (not premultiplied) pixels (render/kept_rows.h) in a fixed pool of 2 MB, the least
// recently used given up when it is full. Only the faces the game registers are kept, so a face
// opened and closed elsewhere can never be mistaken for one of them; nothing here touches the
// heap.
#pragma once

#include <SDL_ttf.h>
#include <cstdint>

#include "render/page_store.h"
#include "render/pixels.h" // Colour

constexpr int TEXT_PAGE_WORDS = 1024; // pixels a page, 4 KB
constexpr int TEXT_PAGES      = 512;  // 2 MB in all
constexpr int TEXT_ENTRIES    = 65;   // 64 texts kept (less the record 0)
constexpr int MAX_TEXT_BYTES  = 63;   // longer texts are never kept
constexpr int MAX_TEXT_PAGES  = 128;  // nor those needing more pages (512 KB)
constexpr int MAX_TEXT_FACES  = 6;    // the game's three sizes of its face, and each scaled

// Lets the texts of face f be kept (the game's own faces, once loaded).
void keep_texts_of(TTF_Font* f);
// Forgets the texts of face f and lets it go (it is about to be closed).
void forget_face(TTF_Font* f);
// Forgets every kept text and every face registered (the faces are about to be opened anew).
void forget_texts();
// Forgets every kept text; the faces stay registered.
void clear_texts();

// A kept text: its entry in kept_texts_store() and its size as rendered.
struct KeptText {
    uint16_t entry; // 0: not kept
    int w, h;
};
// The text `txt` of face f in colour c, made the newest in use; entry 0 when not kept.
KeptText find_text(TTF_Font* f, const char* txt, Colour c);
// Keeps `rendered`, the text `txt` of face f in colour c (32-bit ARGB, straight opacity); entry
// 0 when it may not be kept (a face not registered, a text too long or too big).
KeptText keep_text(TTF_Font* f, const char* txt, Colour c, SDL_Surface* rendered);

const Store& kept_texts_store();

// for tests: every text rendered anew, none kept; and what the cache did
extern bool kept_texts_off;
struct TextStats {
    long long hits, kept, passed; // laid from kept pixels, kept anew, drawn without keeping
};
extern TextStats text_stats;
