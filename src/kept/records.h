// The kept records: for each car kind the best race and the best lap, and the player's ghost
// setting, kept between sittings in a small text file in the player's data folder.
#pragma once

#include <string>

#include "assets/files.h"
#include "game/globals.h"

constexpr size_t RECORDS_MAX_BYTES = 64 << 10;        // a larger records file is damaged
constexpr double LONGEST_TIME      = 100.0 * 60 * 60; // seconds (100 hours): no race takes longer

struct BestTime {
    bool none      = true; // no time yet
    double seconds = 0;
};

struct KindBests {
    BestTime race; // the fastest race, start to goal
    BestTime lap;  // the fastest single lap of any race
};

struct Records {
    KindBests kinds[CAR_KINDS]; // by car kind, 0 to 5
    bool ghost = true;          // the ghost car is shown
};

// which of a race's times were new bests for its car kind
struct NewBests {
    bool race = false;
    bool lap  = false;
};

// $XDG_DATA_HOME/tolvo-racer when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/tolvo-racer; empty when neither is set
std::string records_dir();
// the records file in records_dir(); empty when there is no such folder
std::string records_path();

// Enters a finished race of car kind `kind` (0 to 5): its time, and its best lap, replace the
// kind's when strictly faster or when the kind has none. Nothing else changes; a kind out of
// range, or a time that is not a number of seconds from 0 to LONGEST_TIME, changes nothing.
NewBests update_records(Records& records, int kind, double race_time, const double lap_times[LAPS]);

// The records as the file keeps them, and back: every time bit for bit. parse_records is strict:
// false, with the line and what is wrong with it, for anything but a whole file of this version
// with times from 0 to LONGEST_TIME; only blank lines, and spaces, tabs or a carriage return at
// a line's end, are taken as nothing.
std::string records_text(const Records& records);
bool parse_records(const std::string& text, Records& records, std::string& why);

// Reads the records from records_path(). No file gives empty records and no message. A damaged
// or unreadable file gives empty records too; it is moved aside as records.bad (replacing an
// older one) and `message` is one line for stderr saying so. Nothing that is in the file can
// make this fail.
void load_records(Records& records, std::string& message);

// Keeps `records` in records_path(), making its folder first (as they are: save_merged_records in
// sharing.h keeps them merged with another copy's). False when it cannot; `message` is
// then one line for stderr the first time saving fails in this run of the game, and empty every
// time after: the game plays on without saving.
bool save_records(const Records& records, std::string& message);
// the next failure to save is told again, as at start-up: for tests only
void forget_told_failures();
