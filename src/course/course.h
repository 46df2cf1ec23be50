// The course: one closed loop of CMAX boards built at start-up from two control tables of
// CLEN segments, with a curvature, a slope and a roadside object code per side for every board.
#pragma once

constexpr int CLEN  = 39;           // segments in the control tables
constexpr int BOARD = 120;          // boards per segment, and boards projected each frame
constexpr int CMAX  = BOARD * CLEN; // boards in the whole loop: 4680

extern const int DATA_LR[CLEN]; // curvature control values, one per segment
extern const int DATA_UD[CLEN]; // slope control values, one per segment

extern double curve[CMAX];     // -4 to 4; a positive sum bends the road ahead to the right
extern double updown[CMAX];    // -6 to 6; a positive sum makes a crest
extern int object_left[CMAX];  // 2, 3 guard rails, 4 boat, 9 strip of sea
extern int object_right[CMAX]; // 0 nothing, 5 to 9 cliffs

// fills the four course tables afresh, counting boards in the game global `k` from 0: every call
// leaves the same tables and k == CMAX
void make_course();

// the course board at a position along the loop: its whole part, truncated, modulo CMAX
inline int course_board(double pos) { return int(pos) % CMAX; }
