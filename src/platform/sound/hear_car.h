// What the player hears of the cars after each frame, read from the game's state and never
// changing it: the player's engine from the countdown to the end of the goal, its pitch from the
// car's speed and its loudness from the accelerator; the rumble while the road's edge holds the
// car; a rush when a rival goes by close.
#pragma once

#include <SDL.h>

#include "cars/cars.h"

struct CarEar {
    bool placed        = false; // `ahead` holds the last race frame's places
    double ahead[CAR]  = {};    // how far each rival stood ahead of the player's car, in boards
    double across[CAR] = {};    // and to its right, in road units
};

// After a frame run with the keyboard snapshot `keys`: hands over to the sound callback what is
// to be heard now (car_sound.h). Nothing while sounds are held (the ghost's unseen race).
void hear_car(CarEar& ear, const Uint8* keys);

// Loudness of each sound, as a share of its file's own level. The accelerator held, the engine
// plays about 5 dB under the race music at the default volumes; coasting and idling in proportion.
constexpr float ENGINE_THROTTLE = 0.50f; // the accelerator held
constexpr float ENGINE_COAST    = 0.25f; // coasting or braking, and through the goal
constexpr float ENGINE_IDLE     = 0.30f; // waiting through the countdown
constexpr float EDGE_LOUDEST    = 0.45f; // the edge's rumble at RUSH_FULL_SPEED and above
constexpr float RUSH_LOUDEST    = 0.55f; // a rival brushing past at RUSH_FULL_SPEED apart

constexpr double RUSH_CLOSE      = 220; // road units across: a rival nearer than this is heard
constexpr double RUSH_FULL_SPEED = 150; // speed (apart, or at the edge) that is heard in full
