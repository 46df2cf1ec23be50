// One race frame of the player's car, step by step.

#include "cars/handling.h"

#include "cars/cars.h"
#include "course/course.h"
#include "state/clock.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

constexpr double COAST      = 0.25; // speed lost per frame with neither pedal
constexpr double BRAKE      = 10;   // speed lost per frame while braking
constexpr double LEFT_COST  = 0.75; // what running onto the left edge leaves of the speed
constexpr double RIGHT_COST = 0.9;  // and onto the right edge

} // namespace

void drive_car(const Uint8* key) {
    const CarKind& kind = KINDS[mycar];
    // steering moves the car sideways at once, even standing; Left wins over Right
    if (held(key, KEY_LEFT)) {
        if (car_lr[0] > -3) car_lr[0] = car_lr[0] - 1;
        car_x[0] = car_x[0] + (car_lr[0] - 3) * car_spd[0] / 100 - kind.hand;
    } else if (held(key, KEY_RIGHT)) {
        if (car_lr[0] < 3) car_lr[0] = car_lr[0] + 1;
        car_x[0] = car_x[0] + (car_lr[0] + 3) * car_spd[0] / 100 + kind.hand;
    } else {
        car_lr[0] = int(car_lr[0] * 0.9); // one step back toward straight
    }
    // A wins over Z
    if (held(key, KEY_A))
        car_spd[0] = car_spd[0] + kind.axel;
    else if (held(key, KEY_Z))
        car_spd[0] = car_spd[0] - BRAKE;
    else
        car_spd[0] = car_spd[0] - COAST;
    if (car_spd[0] < 0) car_spd[0] = 0;
    if (car_spd[0] > kind.spd_max) car_spd[0] = kind.spd_max;
    // the bend under the player's car pushes it outwards
    int b    = player_board();
    car_x[0] = car_x[0] - car_spd[0] * curve[b] / 50;
    if (car_x[0] < ROAD_LEFT && mycar != HOVER_KIND) {
        car_x[0]   = ROAD_LEFT;
        car_spd[0] = car_spd[0] * LEFT_COST;
    }
    if (car_x[0] > ROAD_RIGHT && mycar != HOVER_KIND) {
        car_x[0]   = ROAD_RIGHT;
        car_spd[0] = car_spd[0] * RIGHT_COST;
    }
    car_y[0] = car_y[0] + car_spd[0] / 100;
    if (car_y[0] > CMAX - 1) {
        car_y[0] = car_y[0] - CMAX;
        record_lap();
    }
}
