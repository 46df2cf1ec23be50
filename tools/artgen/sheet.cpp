// The contact sheet: every picture of the game on one page over a checkerboard, with its name.
#include "art.h"
void write_contact_sheet(const char*) {}
