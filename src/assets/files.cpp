// Paths of the car sprites, built from each kind's prefix and the frame's digit, and of every
// picture in a detailed set.

#include "assets/files.h"

std::string car_file(int entry) {
    return CAR_PREFIX[entry / CAR_FRAMES] + std::to_string(entry % CAR_FRAMES) + ".png";
}

std::string detail_file(const std::string& path, int detail) {
    if (detail == 1) return path;
    return path.substr(0, PICTURES_ROOT_LENGTH) + std::to_string(detail) + "x/" +
           path.substr(PICTURES_ROOT_LENGTH);
}
