// A picture's halvings for the scaler, made once on its first use in premultiplied colour and
// kept with it (in its userdata), and what each halving's rows show.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/pixels.h" // Span

// one halving of a picture: every channel already multiplied by the pixel's opacity, packed as
// a, r, g, b from the top byte (in memory b, g, r, a)
struct Level {
    int w, h;
    std::vector<uint32_t> px;  // rows kept_y0 on of columns kept_x0 to kept_x0 + kept_w - 1
    int x0, y0, x1, y1;        // the box holding every pixel that is not fully transparent
    std::vector<Span> visible; // each row's first to last pixel that is not fully transparent
    std::vector<Span> opaque;  // each row's longest run of fully opaque pixels
    int kept_x0 = 0, kept_y0 = 0, kept_w = 0; // see crop_to_box; the whole picture before it
    bool made = true; // false: a finer halving not made yet (only w and h hold), see make_finer
};

struct Later; // detail still to come (render/detail.h)

struct Pyramid {
    std::vector<Level> levels; // level 0 is the picture itself, each next one half its size
    uint32_t serial;           // this picture's own number, never reused (its kept sizes' key)
    std::vector<Level> finer;  // drawn more finely than the picture: the finest first, each
                               // next half its size, the last still larger than level 0
    Later* later            = nullptr; // detail still to come, see attach_detail_later
    SDL_Surface* faded_from = nullptr; // drawn finely from this picture's detail, see share_faded
};

// A picture's halvings, made on its first use.
Pyramid& pyramid_of(SDL_Surface* img);

// the key of a picture's kept sizes filtered from its finer levels, and of those filtered from
// them at half their opacity (for the pictures that share them faded)
constexpr uint32_t FINER_KEY = 0x80000000u;
constexpr uint32_t FADED_KEY = 0x40000000u;

// every size kept from a picture's finer levels, whether drawn by it or faded by another
void forget_finer(uint32_t serial);

// a pixel from its channels, and its channel at `shift` (0 blue, 8 green, 16 red, 24 opacity)
inline uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    return a << 24 | r << 16 | g << 8 | b;
}

inline unsigned channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// A level of pixels whose colours are not yet weighted by their opacity, weighted in place.
Level from_pixels(int w, int h, std::vector<uint32_t>&& argb);
// a level of a picture in any format (1 to 4 bytes a pixel)
Level from_surface(SDL_Surface* img);

// the average of each square of four pixels; an odd last row or column averages what it has
Level halve(const Level& s);
// a level's box, and each row's runs (visible, opaque)
void find_visible_box(Level& l);
void find_runs(Level& l);

constexpr size_t ROW_KEPT = 4096; // source pixels of a row, as wide as a picture can be

// Keeps only the pixels of a level's box and a column and row of fully transparent ones around
// it (all the filter reads: see row_at), the rest given back. For the finer levels: their
// pictures' clear margins grow with them.
void crop_to_box(Level& l);

// Row y of a level from column x on (x at least kept_x0): its kept pixels. Only the columns next
// to what the row or the row beside it shows are ever read (the box and a column either side of
// it), and a row outside the kept ones reads as fully transparent.
const uint32_t* row_at(const Level& l, int y, int x);
