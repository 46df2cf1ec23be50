// Paths of the car sprites, built from each kind's prefix and the frame's digit.

#include "assets/files.h"

std::string car_file(int entry) {
    return CAR_PREFIX[entry / CAR_FRAMES] + std::to_string(entry % CAR_FRAMES) + ".png";
}
