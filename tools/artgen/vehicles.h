// The six vehicles the player and the rivals drive, as models of the sprite kit.
#pragma once

#include <vector>

#include "mini3d.h"

std::vector<Part> vehicle(int kind); // car kinds 0 to 5
