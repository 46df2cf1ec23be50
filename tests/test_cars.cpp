// The start grid: every rival within its ranges and clear of the course's seam, the player's
// car in the middle at the start, and the same grid again from the same seed.

#include <gtest/gtest.h>

#include "cars/cars.h"
#include "course/course.h"
#include "state/random.h"

namespace {

TEST(StartGrid, RivalsStayInRangeAndClearOfTheSeam) {
    for (uint32_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        seed_random(seed);
        init_car();
        for (int i = 1; i < CAR; i++) {
            SCOPED_TRACE(i);
            EXPECT_GE(car_x[i], 50);
            EXPECT_LE(car_x[i], 750);
            EXPECT_GE(car_y[i], 200);
            EXPECT_LE(car_y[i], CMAX - 200);
            EXPECT_EQ(car_lr[i], 0);
            EXPECT_GE(car_spd[i], 100);
            EXPECT_LE(car_spd[i], 200);
            EXPECT_EQ(car_x[i], int(car_x[i])); // whole numbers
            EXPECT_EQ(car_y[i], int(car_y[i]));
        }
        EXPECT_EQ(car_x[0], 400);
        EXPECT_EQ(car_y[0], 0);
        EXPECT_EQ(car_lr[0], 0);
        EXPECT_EQ(car_spd[0], 0);
    }
}

TEST(StartGrid, TheSameSeedGivesTheSameGrid) {
    seed_random(7);
    init_car();
    double first[CAR];
    std::copy(car_y, car_y + CAR, first);
    seed_random(7);
    init_car();
    for (int i = 0; i < CAR; i++)
        EXPECT_EQ(car_y[i], first[i]);
}

TEST(CarKinds, EveryTopSpeedIsAboveEveryRival) {
    for (const CarKind& kind : KINDS)
        EXPECT_GT(kind.spd_max, 200);
    EXPECT_EQ(rival_kind(1), 1);
    EXPECT_EQ(rival_kind(2), 2);
    EXPECT_EQ(rival_kind(3), 0);
}

} // namespace
