// Detail given to a picture in parts: a picture drawn only at the screen's scale makes the
// halvings of its detail that scale does not draw from only when a frame first needs one, and the
// curtain's detail is made on a thread of its own when asked for (or at its first drawing). Either
// way every pixel drawn is the one detail attached at once, with every halving made, draws: on a
// screen at the scale it was made ready for and on one at another scale, at the sizes around the
// screen's scale and far from it, opaque and mostly clear pictures alike.

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "random_picture.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "render/view.h"

namespace {

constexpr int OWN_W = 40, OWN_H = 30, FINE = 4; // a picture and its detail 4 times as fine

enum Given { AT_ONCE_ONLY_AT_SCALE, LATER_ASKED, LATER_NOT_ASKED };

SDL_Surface* copy(SDL_Surface* img) {
    return SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
}

// the finer picture's pixels, loaded as the game loads its curtain's
bool copy_of(const void* from, LoadedPixels& out) {
    SDL_Surface* img = copy(const_cast<SDL_Surface*>(static_cast<const SDL_Surface*>(from)));
    out.w = img->w, out.h = img->h;
    out.argb.resize(size_t(img->w) * img->h);
    for (int y = 0; y < img->h; y++)
        std::memcpy(&out.argb[size_t(y) * img->w],
                    static_cast<Uint8*>(img->pixels) + y * img->pitch, size_t(img->w) * 4);
    SDL_FreeSurface(img);
    return true;
}

// the picture drawn at every width w2 (its height in proportion) side by side onto a screen
// `rows` high drawn at its own pixels
std::vector<Uint32> drawn(SDL_Surface* img, int rows) {
    SDL_Surface* screen = as_screen(
        SDL_CreateRGBSurfaceWithFormat(0, rows * 4 / 3, rows, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(screen, nullptr, 0xff204060);
    int left = 0;
    for (int w2 : {30, 60, 71, 72, 73, 80, 100, 143, 144, 145, 160}) {
        draw_scaled(screen, img, left, 10, w2, w2 * OWN_H / OWN_W);
        left += w2 + 3;
    }
    std::vector<Uint32> px(size_t(screen->w) * screen->h);
    for (int y = 0; y < screen->h; y++)
        std::memcpy(&px[size_t(y) * screen->w],
                    static_cast<Uint8*>(screen->pixels) + y * screen->pitch, size_t(screen->w) * 4);
    SDL_FreeSurface(screen);
    return px;
}

TEST(DetailInParts, DrawsThePixelsOfDetailAttachedAtOnce) {
    std::mt19937 rng(7);
    for (Opacity kind : {ALL_OPAQUE, MOSTLY_CLEAR})
        for (int rows : {1080, 2160}) // scales 1.8 and 3.6
            for (Given given : {AT_ONCE_ONLY_AT_SCALE, LATER_ASKED, LATER_NOT_ASKED}) {
                SDL_Surface* own   = random_picture(OWN_W, OWN_H, kind, rng);
                SDL_Surface* fine  = random_picture(OWN_W * FINE, OWN_H * FINE, kind, rng);
                SDL_Surface *whole = copy(own), *parts = copy(own);
                ASSERT_TRUE(attach_detail(whole, fine));
                if (given == AT_ONCE_ONLY_AT_SCALE) {
                    ASSERT_TRUE(attach_detail(parts, fine, 3.6));
                } else {
                    attach_detail_later(parts, copy_of, fine, 3.6);
                    if (given == LATER_ASKED) ready_later_detail(parts);
                }
                clear_kept();
                std::vector<Uint32> expected = drawn(whole, rows);
                clear_kept();
                EXPECT_EQ(drawn(parts, rows), expected)
                    << "kind " << kind << ", " << rows << " rows, given " << given;
                free_picture(whole), free_picture(parts);
                SDL_FreeSurface(own), SDL_FreeSurface(fine);
            }
}

// Detail still to come is given up with the picture or when other detail takes its place.
TEST(DetailInParts, DetailStillToComeCanBeDroppedOrReplaced) {
    std::mt19937 rng(8);
    SDL_Surface* own  = random_picture(OWN_W, OWN_H, MOSTLY_CLEAR, rng);
    SDL_Surface* fine = random_picture(OWN_W * FINE, OWN_H * FINE, MOSTLY_CLEAR, rng);
    SDL_Surface *a = copy(own), *b = copy(own), *c = copy(own);
    attach_detail_later(a, copy_of, fine);
    ready_later_detail(a);
    drop_detail(a); // joins the thread, whether it finished or not
    EXPECT_EQ(detail_copy(a), nullptr);
    attach_detail_later(b, copy_of, fine);
    ASSERT_TRUE(attach_detail(b, fine)); // at once, in place of what was to come
    SDL_Surface* had = detail_copy(b);
    ASSERT_NE(had, nullptr);
    EXPECT_EQ(had->w, OWN_W * FINE);
    SDL_FreeSurface(had);
    attach_detail_later(c, copy_of, fine); // never asked: freed with the picture
    free_picture(a), free_picture(b), free_picture(c);
    SDL_FreeSurface(own), SDL_FreeSurface(fine);
}

// Detail is made from a picture in any format (as SDL_image decodes a file): the same pixels as
// from its ARGB copy.
TEST(DetailInParts, DetailFromAnyFormatDrawsAsFromItsArgbCopy) {
    std::mt19937 rng(10);
    SDL_Surface* own  = random_picture(OWN_W, OWN_H, ALL_OPAQUE, rng);
    SDL_Surface* fine = random_picture(OWN_W * FINE, OWN_H * FINE, ALL_OPAQUE, rng);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_ABGR8888}) {
        SDL_Surface* decoded = SDL_ConvertSurfaceFormat(fine, format, 0);
        SDL_Surface* as_argb = copy(decoded); // what the decoded pixels are, in ARGB
        SDL_Surface *a = copy(own), *b = copy(own);
        ASSERT_TRUE(attach_detail(a, decoded));
        ASSERT_TRUE(attach_detail(b, as_argb));
        clear_kept();
        EXPECT_EQ(drawn(a, 1080), drawn(b, 1080)) << SDL_GetPixelFormatName(format);
        free_picture(a), free_picture(b);
        SDL_FreeSurface(decoded), SDL_FreeSurface(as_argb);
    }
    SDL_FreeSurface(own), SDL_FreeSurface(fine);
}

// a copy of `img` at half its opacity, as the ghost's pictures are made
SDL_Surface* faded_copy(SDL_Surface* img) {
    SDL_Surface* out = copy(img);
    for (int y = 0; y < out->h; y++) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; x++)
            row[x] = (row[x] & 0xffffff) | ((row[x] >> 24) + 1) / 2 << 24;
    }
    return out;
}

// the largest difference of any channel between two drawings
int worst_channel(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); i++)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int(a[i] >> shift & 255) - int(b[i] >> shift & 255)));
    return worst;
}

// A faded picture sharing another's detail (the ghost's car) is drawn as finely as a faded copy
// of that detail would draw it, within rounding; from its kept sizes exactly as drawn anew; and
// after the detail shared changes, from the new detail, not from sizes kept of the old.
TEST(DetailInParts, AFadedPictureDrawsTheDetailItSharesAtHalfItsOpacity) {
    std::mt19937 rng(9);
    for (Opacity kind : {ALL_OPAQUE, MOSTLY_CLEAR}) {
        SDL_Surface* own = random_picture(OWN_W, OWN_H, kind, rng);
        SDL_Surface *car = copy(own), *ghost = faded_copy(own), *copied = faded_copy(own);
        for (int change = 0; change < 2; change++) {
            SDL_Surface* fine   = random_picture(OWN_W * FINE, OWN_H * FINE, kind, rng);
            SDL_Surface* f_fine = faded_copy(fine);
            ASSERT_TRUE(attach_detail(car, fine));
            ASSERT_TRUE(attach_detail(copied, f_fine));
            if (change == 0) share_faded(ghost, car);
            std::vector<Uint32> kept_now = drawn(ghost, 1080), from_kept = drawn(ghost, 1080);
            kept_pictures_off        = true;
            std::vector<Uint32> anew = drawn(ghost, 1080), as_copied = drawn(copied, 1080);
            kept_pictures_off = false;
            EXPECT_EQ(kept_now, anew) << "kind " << kind << ", change " << change;
            EXPECT_EQ(from_kept, anew) << "kind " << kind << ", change " << change;
            EXPECT_LE(worst_channel(anew, as_copied), 2)
                << "kind " << kind << ", change " << change;
            SDL_FreeSurface(fine), SDL_FreeSurface(f_fine);
        }
        free_picture(ghost), free_picture(copied), free_picture(car);
        SDL_FreeSurface(own);
    }
}

} // namespace
