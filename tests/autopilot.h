// A driver of the tests' own: it holds A and steers against the bend's push toward the middle
// of the road, which is enough to finish a race with every car kind.
#pragma once

#include <SDL.h>
#include <cstring>

#include "cars/cars.h"
#include "course/course.h"
#include "state/keys.h"

// fills `keys` (indexed by scan code) with what the autopilot holds this frame
inline void autopilot(Uint8* keys) {
    std::memset(keys, 0, SDL_NUM_SCANCODES);
    keys[scancode_of(KEY_A)] = 1;
    double push              = -car_spd[0] * curve[player_board()] / 50;
    double next              = car_x[0] + push; // where the bend alone would carry the car
    if (next < 330)
        keys[scancode_of(KEY_RIGHT)] = 1;
    else if (next > 470)
        keys[scancode_of(KEY_LEFT)] = 1;
}
