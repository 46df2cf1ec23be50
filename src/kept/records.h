// The kept records: for each car kind the best race, the best lap and the best place, each with
// the day it was made, and the player's ghost setting, kept between sittings in a small text file
// in the player's data folder.
#pragma once

#include <ctime>
#include <string>

#include "assets/files.h"
#include "state/globals.h"

constexpr size_t RECORDS_MAX_BYTES = 64 << 10;        // a larger records file is damaged
constexpr double LONGEST_TIME      = 100.0 * 60 * 60; // seconds (100 hours): no race takes longer

// a day as "2026-12-17", the player's local date; empty: not known (records kept before days were)
using Day = std::string;

struct BestTime {
    bool none      = true; // no time yet
    double seconds = 0;
    Day day; // when it was made

    // written {none, seconds} where the day is not known
    BestTime() = default;
    BestTime(bool none, double seconds, const Day& day = Day())
        : none(none), seconds(seconds), day(day) {}
};

struct BestPlace {
    int place = 0; // 1 to CAR, the best finishing place; 0: none yet
    Day day;
};

struct KindBests {
    BestTime race;   // the fastest race, start to goal
    BestTime lap;    // the fastest single lap of any race
    BestPlace place; // the best place at the goal

    // written {race, lap} where there is no place
    KindBests() = default;
    KindBests(const BestTime& race, const BestTime& lap, const BestPlace& place = BestPlace())
        : race(race), lap(lap), place(place) {}
};

struct Records {
    KindBests kinds[CAR_KINDS]; // by car kind, 0 to 5
    bool ghost = true;          // the ghost car shown as kept here; in play, Settings::ghost
};

// which of a race's times were new bests for its car kind
struct NewBests {
    bool race  = false;
    bool lap   = false;
    bool place = false;
};

// $XDG_DATA_HOME/tolvo-racer when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/tolvo-racer; empty when neither is set
std::string records_dir();
// the records file in records_dir(); empty when there is no such folder
std::string records_path();

// Enters a finished race of car kind `kind` (0 to 5) on `day`: its time, its best lap and its
// finishing place (1 to CAR; 0: none) replace the kind's when strictly better or when the kind
// has none, each with the day. Nothing else changes; a kind out of range, a time that is not a
// number of seconds from 0 to LONGEST_TIME, or a place out of range, changes nothing.
NewBests update_records(Records& records, int kind, double race_time, const double lap_times[LAPS],
                        int place = 0, const Day& day = Day());

// the player's local date at `when`, as the file keeps it
Day day_at(std::time_t when);
// today as the player's clock has it: day_at now
Day today();

// The records as the file keeps them, and back: every time bit for bit. parse_records is strict:
// false, with the line and what is wrong with it, for anything but a whole file of this version
// with times from 0 to LONGEST_TIME; only blank lines, and spaces, tabs or a carriage return at
// a line's end, are taken as nothing. A kind's line without a place and days (as files were
// kept before them) reads as none of either; records_text writes them only where there are some.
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
