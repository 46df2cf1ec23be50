// The game globals and their values at program start.

#include "state/globals.h"

int idx                   = TITLE;
int tmr                   = 0;
int laps                  = 0;
double rec                = 0;
double recbk              = 0;
std::string laptime[LAPS] = {"0'00.00", "0'00.00", "0'00.00"};
int mycar                 = 0;
int k                     = 0;
int w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w6 = 0;
int* const FINISHED[6] = {&w1, &w2, &w3, &w4, &w5, &w6};
int vertical           = 0;
