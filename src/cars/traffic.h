// The rivals' traffic: a minimum pace, steering changed now and then at random, wandering within
// the road, running round the course; and, during a race, the collisions with the player's car.
#pragma once

// moves cars cs to 29 by one frame (cs 0: every car drives itself, as behind the title screens;
// cs 1: the rivals only, as in a race)
void move_car(int cs);
