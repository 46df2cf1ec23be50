// Detail given to a picture in parts: a picture drawn only at the screen's scale makes the
// halvings of its detail that scale does not draw from only when a frame first needs one, and the
// curtain's detail is made on a thread of its own when asked for (or at its first drawing). Either
// way every pixel drawn is the one detail attached at once, with every halving made, draws: on a
// screen at the scale it was made ready for and on one at another scale, at the sizes around the
// screen's scale and far from it, opaque and mostly clear pictures alike.

#include <SDL.h>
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

// the finer picture, decoded as the game does it: a new ARGB copy
SDL_Surface* copy_of(const void* from) {
    return SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(static_cast<const SDL_Surface*>(from)),
                                    SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* copy(SDL_Surface* img) { return copy_of(img); }

// the picture drawn at every width w2 (its height in proportion) side by side onto a screen
// `rows` high drawn at its own pixels
std::vector<Uint32> drawn(SDL_Surface* img, int rows) {
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, rows * 4 / 3, rows, 32, SDL_PIXELFORMAT_ARGB8888);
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
    bool was_sharp = sharp_view;
    sharp_view     = true;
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
    sharp_view = was_sharp;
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

} // namespace
