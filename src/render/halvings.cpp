// A picture's halvings: its pixels in premultiplied colour, each halving averaged from the one
// before, the box and runs of each; made on first use, freed with the picture.

#include "render/halvings.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "render/detail.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"

namespace {

std::atomic<uint32_t> last_serial{0}; // pictures are prepared on the loader threads too

// a picture's pixels as ARGB, from any format (1 to 4 bytes a pixel)
std::vector<uint32_t> argb_of(SDL_Surface* img) {
    std::vector<uint32_t> out(size_t(img->w) * img->h);
    bool argb = img->format->format == SDL_PIXELFORMAT_ARGB8888; // as the game loads them
    int bytes = img->format->BytesPerPixel;
    for (int y = 0; y < img->h; y++) {
        const Uint32* row = pixel_row(img, y);
        const Uint8* in   = reinterpret_cast<const Uint8*>(row);
        uint32_t* out_row = &out[size_t(y) * img->w];
        if (argb) {
            std::copy_n(row, img->w, out_row);
            continue;
        }
        for (int x = 0; x < img->w; x++) {
            Uint32 value = 0; // a pixel's value as SDL reads it from its bytes
            // A pixel of fewer than 4 bytes fills the lowest addresses of value: its low bits on a
            // little-endian machine, its high bits on a big-endian one, so 3 bytes are shifted
            // down by 8 there.
            std::memcpy(&value, in + size_t(x) * bytes, size_t(bytes));
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
            value >>= 8 * (4 - bytes);
#endif
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, img->format, &r, &g, &b, &a);
            out_row[x] = pack(r, g, b, a);
        }
    }
    return out;
}

// pixel (x, y) of a level, fully transparent outside its kept pixels (see crop_to_box)
uint32_t pixel_at(const Level& l, int x, int y) {
    // Columns are checked here because row_at checks only rows: left of the kept columns its
    // pointer would land in the row before.
    if (x < l.kept_x0 || x >= l.kept_x0 + l.kept_w) return 0;
    return *row_at(l, y, x);
}

} // namespace

void forget_finer(uint32_t serial) {
    // Finer levels have two keys, plain and faded; what is kept under the bare serial stays.
    forget_kept(serial | FINER_KEY), forget_kept(serial | FINER_KEY | FADED_KEY);
}

Level from_pixels(int w, int h, std::vector<uint32_t>&& argb) {
    Level l{w, h, std::move(argb), 0, 0, 0, 0, {}, {}, 0, 0, w};
    for (uint32_t& px : l.px) {
        unsigned a = px >> 24;
        // Rounded to nearest: 200 at opacity 128 gives (25600 + 127) / 255 = 100. Opaque pixels
        // keep their colour exactly, and fully transparent ones become 0.
        auto own   = [px, a](int shift) { return (channel(px, shift) * a + 127) / 255; };
        px         = pack(own(16), own(8), own(0), a);
    }
    return l;
}

Level from_surface(SDL_Surface* img) { return from_pixels(img->w, img->h, argb_of(img)); }

// Sizes round up, so 5 by 3 gives 3 by 2, and pixels on an odd edge average only the 2 or 1 that
// exist. As colours are premultiplied, clear pixels don't tint the result: one opaque red and
// three clear ones give red 64 at opacity 64.
Level halve(const Level& s) {
    Level l{(s.w + 1) / 2, (s.h + 1) / 2, {}, 0, 0, 0, 0, {}, {}, 0, 0, (s.w + 1) / 2};
    l.px.resize(size_t(l.w) * l.h);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = 2 * y; sy < std::min(2 * y + 2, s.h); sy++)
                for (int sx = 2 * x; sx < std::min(2 * x + 2, s.w); sx++, n++)
                    for (int c = 0; c < 4; c++)
                        sum[c] += channel(pixel_at(s, sx, sy), 8 * c);
            l.px[size_t(y) * l.w + x] = pack((sum[2] + n / 2) / n, (sum[1] + n / 2) / n,
                                             (sum[0] + n / 2) / n, (sum[3] + n / 2) / n);
        }
    return l;
}

// Needs the level whole, before crop_to_box, as it steps by l.w. The far ends are exclusive; a
// fully transparent level keeps x0 = w and x1 = 0, an empty box.
void find_visible_box(Level& l) {
    l.x0 = l.w, l.y0 = l.h, l.x1 = 0, l.y1 = 0;
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++)
            if (l.px[size_t(y) * l.w + x] >> 24) {
                l.x0 = std::min(l.x0, x), l.y0 = std::min(l.y0, y);
                l.x1 = std::max(l.x1, x + 1), l.y1 = std::max(l.y1, y + 1);
            }
}

// Also needs the whole level. `visible` spans first to last visible pixel, gaps included; `opaque`
// is the longest unbroken run, the leftmost on a tie. Opacities 0, 255, 255, 9, 0, 255 give {1, 6}
// and {1, 3}.
void find_runs(Level& l) {
    l.visible.assign(l.h, {0, 0});
    l.opaque.assign(l.h, {0, 0});
    for (int y = 0; y < l.h; y++) {
        const uint32_t* row = &l.px[size_t(y) * l.w];
        Span &seen = l.visible[y], &best = l.opaque[y];
        for (int x = 0; x < l.w; x++)
            if (row[x] >> 24) seen = {seen.to > seen.from ? seen.from : x, x + 1};
        for (int x = 0; x < l.w;) {
            int from = x;
            while (x < l.w && row[x] >> 24 == 255)
                x++;
            if (x - from > best.to - best.from) best = {from, x};
            // An empty run means this pixel is not opaque: step over it, or the loop would stand
            // still.
            if (x == from) x++;
        }
    }
}

// Keeps the visible box and a margin of one pixel where the level has one; find_visible_box must
// have run.
void crop_to_box(Level& l) {
    if (l.w > int(ROW_KEPT)) return; // wider than the clear row below
    int x0 = std::max(l.x0 - 1, 0), x1 = std::min(l.x1 + 1, l.w);
    int y0 = std::max(l.y0 - 1, 0), y1 = std::min(l.y1 + 1, l.h);
    // Nothing visible: no pixels are kept, and row_at answers every row from its clear row.
    if (x0 >= x1 || y0 >= y1) x0 = x1 = y0 = y1 = 0;
    // A level already cropped stops here too, before the copy below, which reads whole rows.
    if (size_t(x1 - x0) * (y1 - y0) == l.px.size()) return; // nothing to give back
    std::vector<uint32_t> box(size_t(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; y++)
        std::copy_n(&l.px[size_t(y) * l.w + x0], x1 - x0, &box[size_t(y - y0) * (x1 - x0)]);
    l.px.swap(box);
    l.kept_x0 = x0, l.kept_y0 = y0, l.kept_w = x1 - x0;
}

// Points at pixel x of row y. In a kept row, x must be a kept column; other rows share one clear
// row, so x must stay below ROW_KEPT.
const uint32_t* row_at(const Level& l, int y, int x) {
    static const uint32_t clear_row[ROW_KEPT] = {};
    int rows = l.kept_w > 0 ? int(l.px.size() / size_t(l.kept_w)) : 0;
    if (y < l.kept_y0 || y >= l.kept_y0 + rows) return clear_row + x;
    return l.px.data() + size_t(y - l.kept_y0) * l.kept_w + (x - l.kept_x0);
}

Pyramid& pyramid_of(SDL_Surface* img) {
    if (!img->userdata) {
        Pyramid* p = new Pyramid{{}, ++last_serial, {}, nullptr, nullptr};
        p->levels.push_back(from_surface(img));
        // Halved down to a single pixel: 5 by 3, 3 by 2, 2 by 1, 1 by 1.
        while (p->levels.back().w > 1 || p->levels.back().h > 1)
            p->levels.push_back(halve(p->levels.back()));
        for (Level& l : p->levels)
            find_visible_box(l), find_runs(l);
        img->userdata = p;
    }
    return *static_cast<Pyramid*>(img->userdata);
}

void prepare_picture(SDL_Surface* img) { pyramid_of(img); }

PictureRows picture_rows(SDL_Surface* img) {
    // Asking does not build the halvings; the pointers given otherwise belong to them and end with
    // free_picture.
    if (!img->userdata) return {nullptr, nullptr};
    const Level& own = pyramid_of(img).levels[0];
    return {own.visible.data(), own.opaque.data()};
}

void free_picture(SDL_Surface* img) {
    if (img->userdata) {
        uint32_t serial = static_cast<Pyramid*>(img->userdata)->serial;
        forget_kept(serial), forget_finer(serial);
        // Stops and joins the detail's thread while the pyramid still holds the pointer to it.
        drop_later(*static_cast<Pyramid*>(img->userdata));
    }
    delete static_cast<Pyramid*>(img->userdata);
    img->userdata = nullptr;
    SDL_FreeSurface(img);
}
