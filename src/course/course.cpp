// The course builder: every segment's boards blend its control values into the next segment's,
// and the roadside objects are placed by counting boards from 0.

#include "course/course.h"

#include <algorithm>

#include "state/globals.h"

// clang-format off
const int DATA_LR[CLEN] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 2, 1, 0, 2, 4,
    2, 4, 2, 0, 0, 0, -2, -2, -4, -4, -2, -1, 0, 0, 0, 0, 0, 0, 0,
};
const int DATA_UD[CLEN] = {
    0, 0, 1, 2, 3, 2, 1, 0, -2, -4, -2, 0, 0, 0, 0, 0, -1, -2, -3, -4,
    -3, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3, 3, 0, -6, 6, 0,
};
// clang-format on

double curve[CMAX];
double updown[CMAX];
int object_left[CMAX];
int object_right[CMAX];

void make_course() {
    k = 0;
    std::fill(object_left, object_left + CMAX, 0);
    std::fill(object_right, object_right + CMAX, 0); // only some boards have a cliff
    for (int i = 0; i < CLEN; i++) {
        int lr1 = DATA_LR[i], lr2 = DATA_LR[(i + 1) % CLEN];
        int ud1 = DATA_UD[i], ud2 = DATA_UD[(i + 1) % CLEN];
        for (int j = 0; j < BOARD; j++) {
            int pos     = j + BOARD * i;
            curve[pos]  = double(lr1 * (BOARD - j)) / BOARD + double(lr2 * j) / BOARD;
            updown[pos] = double(ud1 * (BOARD - j)) / BOARD + double(ud2 * j) / BOARD;
            k += 1;
            // a cliff on every fourth board on the right, cycling through five pictures
            if (k % 20 == 0)
                object_right[pos] = 5;
            else if (k % 20 == 4)
                object_right[pos] = 6;
            else if (k % 20 == 8)
                object_right[pos] = 7;
            else if (k % 20 == 12)
                object_right[pos] = 8;
            else if (k % 20 == 16)
                object_right[pos] = 9;
            // guard rail everywhere on the left, a marker every 60 boards, two boats, the sea
            object_left[pos] = 3;
            if (j % 60 == 0) object_left[pos] = 2;
            if (k % 3000 == 300) object_left[pos] = 4;
            if (j % 12 == 6) object_left[pos] = 9;
        }
    }
}
