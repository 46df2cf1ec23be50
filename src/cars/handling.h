// The player's handling in a race: steering, throttle and brake, the top speed, the curve's
// push toward the outside of a bend, the road's edges, and the lap at the end of the course.
#pragma once

#include <SDL.h>

// moves the player's car by one race frame with the keys held in the snapshot `key`
void drive_car(const Uint8* key);
