// What the road scene need not draw: for each screen pixel, the last drawing of the scene that
// covers it with full opacity. A drawing before that one is hidden there, so it may skip the
// pixel and the frame comes out the same to the last bit.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

#include "render/view.h" // View

// The drawings of the road scene that take part are numbered from 1 in the painter's order, the
// same in both passes: the first marks what each covers, the second draws what shows. A row of
// the map is a short list of pieces, each a run of pixels and the last drawing covering it.
struct CoverPiece {
    int16_t from, to; // pixels from to to - 1
    uint16_t op;      // the last drawing that covers them
};

constexpr int COVER_PIECES = 48; // pieces a row holds; a mark that would need more is dropped

struct CoverRow {
    int n                          = 0;  // pieces in use, in order along the row, not overlapping
    int last                       = 0;  // the last drawing marked on the row
    CoverPiece piece[COVER_PIECES] = {}; // the pixels between pieces are covered by nothing
};

struct Cover {
    Span cols = {0, 0}; // the screen's columns, counted from the game's x 0 (see view.h)
    int h     = 0;
    View view = {1, 0}; // how the game's coordinates land on the screen
    std::vector<CoverRow> rows;
    bool marking = false; // the first pass: drawings mark what they cover, drawing nothing
    bool drawing = false; // the second pass: drawings skip what a later one covers
    int op       = 0;     // the number of the drawing being made
};

extern Cover cover;

// Begins the first pass over a w by h screen the game's coordinates land on through `view`:
// nothing covered yet. The map, and every column given to it, is in the screen's pixels counted
// from the game's x 0.
void begin_marking(int w, int h, View view = {1, 0});
// Begins the second pass, numbering the drawings from the first again.
void begin_drawing();
// Ends the second pass: drawings made from here on draw every pixel.
void end_drawing();

// The next drawing's number in a pass, or 0 outside the passes: a drawing that takes no part,
// marking nothing and drawing every pixel.
int next_op();

// Marks pixels x0 to x1 - 1 of row y (already clipped to the screen) covered by drawing `op`,
// a later drawing than every one marked before.
void mark_covered(int y, int x0, int x1, int op);

constexpr int MAX_SPANS = COVER_PIECES + 1;

// The runs of pixels from x0 to x1 - 1 on row y that drawing `op` must draw, in order along the
// row (one run of them all for op 0); their number.
int shown_spans(int y, int x0, int x1, int op, Span (&out)[MAX_SPANS]);
