// The board tables: squares and sines once at start-up, so a frame only adds and multiplies.

#include "render/board.h"

#include <cmath>

double BOARD_W[BOARD];
double BOARD_H[BOARD];
double BOARD_UD[BOARD];

void make_board_tables() {
    constexpr double PI = 3.141592653589793;
    for (int i = 0; i < BOARD; i++) {
        BOARD_W[i]  = 10 + double((BOARD - i) * (BOARD - i)) / 12;
        BOARD_H[i]  = (3.4 * (BOARD - i)) / BOARD;
        BOARD_UD[i] = 2 * std::sin(i * 1.5 * PI / 180);
    }
}
