// Where a scaled pixel falls among its source's pixels: the taps worked out in whole numbers
// are exactly those of the sum in double precision, for every scaled pixel of every size up to
// 600 from sources of the game's widths and more, a walk from any pixel gives the same taps in
// turn, and the first scaled pixel to reach a source pixel is the first whose taps do.

#include <algorithm>
#include <gtest/gtest.h>

#include "render/taps.h"

namespace {

// the sum as a reader would write it, in double precision
Tap reference(int i, int size, int src) {
    double u = std::clamp((i + 0.5) * src / size - 0.5, 0.0, double(src - 1));
    Tap t;
    t.at0 = int(u);
    t.at1 = std::min(t.at0 + 1, src - 1);
    t.w1  = int((u - t.at0) * ONE + 0.5);
    t.w0  = ONE - t.w1;
    return t;
}

constexpr int SOURCES[] = {1,  2,   3,   5,   7,   28,  38,  50,  64,
                           69, 110, 160, 220, 260, 360, 380, 400, 800};

TEST(Taps, WholeNumbersGiveTheSumsOwnTaps) {
    for (int src : SOURCES)
        for (int size = 1; size <= 600; size++)
            for (int i = 0; i < size; i++) {
                Tap got = tap_for(i, size, src), want = reference(i, size, src);
                ASSERT_TRUE(got.at0 == want.at0 && got.at1 == want.at1 && got.w0 == want.w0 &&
                            got.w1 == want.w1)
                    << "pixel " << i << " of " << size << " from " << src << ": at0 " << got.at0
                    << " want " << want.at0 << ", w1 " << got.w1 << " want " << want.w1;
            }
}

TEST(Taps, AWalkGivesEveryPixelsTapsInTurn) {
    for (int src : SOURCES)
        for (int size = 1; size <= 600; size++)
            for (int start : {0, 1, size / 3, size - 1}) {
                TapWalk walk(start, size, src);
                for (int i = start; i < size; i++) {
                    Tap got = walk.next(), want = tap_for(i, size, src);
                    ASSERT_TRUE(got.at0 == want.at0 && got.at1 == want.at1 && got.w0 == want.w0 &&
                                got.w1 == want.w1)
                        << "pixel " << i << " of " << size << " from " << src << ", walked from "
                        << start;
                }
            }
}

TEST(Taps, TheFirstPixelToReachASourcePixel) {
    for (int src : SOURCES)
        for (int size = 1; size <= 600; size++)
            for (int c = 0, first0 = 0, first1 = 0; c <= src; c++) { // the taps rise with i
                while (first0 < size && reference(first0, size, src).at0 < c)
                    first0++;
                while (first1 < size && reference(first1, size, src).at1 < c)
                    first1++;
                ASSERT_EQ(first_at0_reaching(c, size, src), first0)
                    << c << " " << size << " " << src;
                ASSERT_EQ(first_at1_reaching(c, size, src), first1)
                    << c << " " << size << " " << src;
            }
}

} // namespace
