// The records screen, around the game rather than in it: opened from the title with R, it stands
// over the title's road scene, darkened, while no frame runs, and shows each car kind's best race,
// best lap and best place with the day each was made. Up and Down (or the d-pad) choose a kind,
// Return (or the pad's A) asks to watch its best race when one is kept, and Backspace (or the
// pad's B) leaves.
#pragma once

#include <SDL.h>

#include "assets/files.h"
#include "kept/records.h"

struct RecordsScreen {
    bool on                     = false;
    int kind                    = 0;  // the chosen car kind, 0 to 5
    bool replay_kept[CAR_KINDS] = {}; // each kind's best race can be watched
};

// what an event did, for the platform to carry out
enum RecordsAction {
    RECORDS_NOTHING,
    RECORDS_OPEN,  // R on the title: open_records
    RECORDS_WATCH, // Return on a kind whose best race is kept: close, and play it back
    RECORDS_CLOSE, // leave: close_records
};

// What `e` does with the game in `state`: opens the screen from the title, or, while it is open,
// chooses a kind or leaves.
RecordsAction records_event(RecordsScreen& s, const SDL_Event& e, int state);

// Opens the screen over the road scene as it stands, on kind `kind`; `replay_kept` says for each
// kind whether its best race is kept to be watched.
void open_records(RecordsScreen& s, int kind, const bool (&replay_kept)[CAR_KINDS]);
void close_records(RecordsScreen& s);

// the screen on `screen` (800 by 600, or a wide view's): the road scene at half brightness,
// "Records", and for each kind its picture, its best race, lap and place, and under them their
// days ("-" for none), the chosen kind in yellow; at the foot what the keys do
void draw_records(SDL_Surface* screen, RecordsScreen& s, const Records& records);
