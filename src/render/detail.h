// What the rest of the scaler uses of a picture's detail (attach_detail and the rest in scaler.h):
// its finer halvings made when first drawn from, and the detail still to come from its thread.
#pragma once

#include <cstddef>
#include <vector>

#include "render/halvings.h"

// Makes the finer halvings not made yet down to finer[upto], each from the level above it (its
// pixels outside the kept ones read as fully transparent, as they were).
void make_finer(std::vector<Level>& finer, size_t upto);

// the detail still to come, given up
void drop_later(Pyramid& p);
// the detail still to come, made (here and now, when not yet asked for) and given to the picture
void take_later(Pyramid& p);
