// One frame of traffic, car by car in index order, with the collision test against the player's
// car as it stands at that moment.

#include "cars/traffic.h"

#include <cmath>

#include "assets/audio.h"
#include "cars/cars.h"
#include "course/course.h"
#include "state/globals.h"
#include "state/random.h"

namespace {

constexpr double MIN_PACE   = 100; // below this a car speeds up by 3 a frame
constexpr int RESTEER_EVERY = 120; // car i changes its steering when tmr leaves i over this
constexpr double LEFT_LIMIT = 50, RIGHT_LIMIT = 750;
constexpr double HIT_X = 100, HIT_Y = 10; // how close, across and along, two cars touch
constexpr double HIT_LOSS = 0.3;          // what a collision leaves of each car's speed

// Tests car i against the player's car, whose reference is PLCAR_Y boards ahead of the
// viewpoint taken round the loop; the rival's own position is not, so no hit reaches across the
// seam of the course.
void collide(int i) {
    double cx = car_x[i] - car_x[0];
    double cy = car_y[i] - std::fmod(player_y(), double(CMAX));
    if (cx < -HIT_X || cx > HIT_X || cy < -HIT_Y || cy > HIT_Y) return;
    car_x[0]      = car_x[0] - cx / 4;
    car_x[i]      = car_x[i] + cx / 20;
    double player = car_spd[0];
    car_spd[0]    = HIT_LOSS * car_spd[i];
    car_spd[i]    = HIT_LOSS * player;
    play_crash();
}

} // namespace

void move_car(int cs) {
    for (int i = cs; i < CAR; i++) {
        if (car_spd[i] < MIN_PACE) car_spd[i] = car_spd[i] + 3;
        if (i == tmr % RESTEER_EVERY) {
            car_lr[i] = car_lr[i] + rand_step();
            if (car_lr[i] < -3) car_lr[i] = -3;
            if (car_lr[i] > 3) car_lr[i] = 3;
        }
        car_x[i] = car_x[i] + car_lr[i] * car_spd[i] / 100;
        if (car_x[i] < LEFT_LIMIT) {
            car_x[i]  = LEFT_LIMIT;
            car_lr[i] = int(car_lr[i] * 0.9); // one step straighter each frame at the limit
        }
        if (car_x[i] > RIGHT_LIMIT) {
            car_x[i]  = RIGHT_LIMIT;
            car_lr[i] = int(car_lr[i] * 0.9);
        }
        car_y[i] = car_y[i] + car_spd[i] / 100;
        if (car_y[i] > CMAX - 1) car_y[i] = car_y[i] - CMAX;
        if (idx == RACE && mycar != HOVER_KIND) collide(i);
    }
}
