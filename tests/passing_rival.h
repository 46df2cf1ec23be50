// The cars set for what is heard of a rival going by: every car well apart and ahead of the
// player's, then one of them just ahead of it, overtaken a frame at a time.
#pragma once

#include "cars/cars.h"

constexpr int PASSED_RIVAL = 5;

// every rival well apart and ahead of the player's car, all in the road's middle
inline void cars_apart() {
    for (int i = 0; i < CAR; i++) {
        car_x[i]   = 400;
        car_y[i]   = 1000 + 50 * i;
        car_spd[i] = 100;
    }
    car_y[0] = 100;
}

// the rival just ahead of the player's car and `across` road units to its right, the player's car
// much faster
inline void rival_just_ahead(double across) {
    car_y[0]              = 100;
    car_spd[0]            = 250;
    car_y[PASSED_RIVAL]   = player_y() + 3;
    car_x[PASSED_RIVAL]   = car_x[0] + across;
    car_spd[PASSED_RIVAL] = 100;
}

// a frame of the player's car going by, 1.5 boards a frame faster
inline void overtake_a_frame() {
    car_y[0] += 2.5;
    car_y[PASSED_RIVAL] += 1;
}
