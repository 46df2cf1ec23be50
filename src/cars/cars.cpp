// The car table and the start grid.

#include "cars/cars.h"

#include "course/course.h"
#include "state/random.h"

double car_x[CAR];
double car_y[CAR];
int car_lr[CAR];
double car_spd[CAR];

void init_car() {
    for (int i = 1; i < CAR; i++) {
        car_x[i]   = rand_int(50, 750);
        car_y[i]   = rand_int(200, CMAX - 200);
        car_lr[i]  = 0;
        // From 100 up, so move_car's minimum pace leaves rivals' starting speeds alone.
        car_spd[i] = rand_int(100, 200);
    }
    car_x[0]   = 400;
    // This is the viewpoint; player_y() puts the car itself at board 10.
    car_y[0]   = 0;
    car_lr[0]  = 0;
    car_spd[0] = 0;
}
