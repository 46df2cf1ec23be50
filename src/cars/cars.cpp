// The car table and the start grid.

#include "cars/cars.h"

double car_x[CAR];
double car_y[CAR];
int car_lr[CAR];
double car_spd[CAR];

void init_car() {
    // the player's car in the middle of the road at the start, standing
    car_x[0]   = 400;
    car_y[0]   = 0;
    car_lr[0]  = 0;
    car_spd[0] = 0;
}
