// One table of the values a race reads, with the range each can have at a countdown's start:
// written in its order, read back in it, and each value checked before any is put back.

#include "kept/race_state.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "cars/cars.h"
#include "course/course.h"
#include "kept/bytes.h"
#include "state/globals.h"
#include "state/random.h"

namespace {

enum Type {
    WHOLE,  // int, 4 bytes
    REAL,   // double, 8 bytes
    TEXT,   // std::string, a length byte and the characters
    RANDOM, // the random engine, RANDOM_WORDS words of 4 bytes
};

constexpr int TEXT_MAX     = 15; // characters in a text ("0'00.00" has 7)
constexpr double CLOCK_MAX = 1e7;

struct Value {
    const char* name;
    Type type;
    void* at;
    int count;                      // entries of an array
    double lo, hi;                  // the range of a number, both included
    const void* not_past = nullptr; // a number of the table, before this one, that it never exceeds
};

// every program-wide value a race reads, as declared in state/globals.h and cars/cars.h
// (tests/test_race_state.cpp fails on one left out)
// clang-format off
const Value VALUES[] = {
    // name            type    where     count  lo          hi         not past
    {"the state",      WHOLE,  &idx,     1,     COUNTDOWN,  COUNTDOWN},
    {"the frame",      WHOLE,  &tmr,     1,     0,          0},
    {"the laps",       WHOLE,  &laps,    1,     0,          LAPS - 1},
    {"the clock",      REAL,   &rec,     1,     0,          CLOCK_MAX},
    {"the lap clock",  REAL,   &recbk,   1,     0,          CLOCK_MAX, &rec}, // the last lap's start
    {"the lap times",  TEXT,   laptime,  LAPS,  0,          TEXT_MAX},
    {"the car kind",   WHOLE,  &mycar,   1,     0,          CAR_KINDS - 1},
    {"finished 1",     WHOLE,  &w1,      1,     0,          1},
    {"finished 2",     WHOLE,  &w2,      1,     0,          1},
    {"finished 3",     WHOLE,  &w3,      1,     0,          1},
    {"finished 4",     WHOLE,  &w4,      1,     0,          1},
    {"finished 5",     WHOLE,  &w5,      1,     0,          1},
    {"finished 6",     WHOLE,  &w6,      1,     0,          1},
    {"the background", WHOLE,  &vertical, 1,    0,          799},
    {"the cars' x",    REAL,   car_x,    CAR,   0,          800},
    {"the cars' y",    REAL,   car_y,    CAR,   0,          CMAX - 1},
    {"the steering",   WHOLE,  car_lr,   CAR,   -3,         3},
    {"the speeds",     REAL,   car_spd,  CAR,   0,          KINDS[HOVER_KIND].spd_max},
    {"the random engine", RANDOM, nullptr, 1,   0,          0},
};
// clang-format on

void write_value(std::string& out, const Value& v) {
    for (int i = 0; i < v.count; i++) {
        switch (v.type) {
        case WHOLE:
            put_bytes(out, uint32_t(static_cast<int*>(v.at)[i]), 4);
            break;
        case REAL:
            put_bytes(out, std::bit_cast<uint64_t>(static_cast<double*>(v.at)[i]), 8);
            break;
        case TEXT: {
            const std::string& t = static_cast<std::string*>(v.at)[i];
            put_bytes(out, t.size(), 1);
            out += t;
            break;
        }
        case RANDOM: {
            uint32_t words[RANDOM_WORDS];
            save_random(words);
            for (uint32_t w : words)
                put_bytes(out, w, 4);
            break;
        }
        }
    }
}

// every value read and checked first, so a refused state changes nothing
struct Staged {
    int wholes[CAR];
    double reals[CAR];
    std::string texts[LAPS];
    uint32_t words[RANDOM_WORDS];
};

bool in_range(const Value& v, double x) { return std::isfinite(x) && x >= v.lo && x <= v.hi; }

bool printable(const std::string& t) {
    for (char c : t)
        if (c < ' ' || c > '~') return false;
    return true;
}

// false, saying that `v` holds a value a countdown's start cannot have
bool impossible(const Value& v, std::string& why) {
    why = std::string("it holds an impossible value for ") + v.name;
    return false;
}

// reads one value into `s`; false, saying why, when the bytes end or the value is out of range
bool read_value(const std::string& in, size_t& at, const Value& v, Staged& s, std::string& why) {
    uint64_t b = 0;
    bool whole = true, fits = true;
    for (int i = 0; i < v.count && whole; i++) {
        switch (v.type) {
        case WHOLE:
            whole       = get_bytes(in, at, 4, b);
            s.wholes[i] = int(int32_t(uint32_t(b)));
            fits        = fits && in_range(v, s.wholes[i]);
            break;
        case REAL:
            whole      = get_bytes(in, at, 8, b);
            s.reals[i] = std::bit_cast<double>(b);
            fits       = fits && in_range(v, s.reals[i]);
            break;
        case TEXT:
            whole = get_bytes(in, at, 1, b) && in.size() - at >= b;
            if (!whole) break;
            s.texts[i] = in.substr(at, b);
            at += b;
            fits = fits && in_range(v, double(b)) && printable(s.texts[i]);
            break;
        case RANDOM:
            for (uint32_t& w : s.words) {
                whole = whole && get_bytes(in, at, 4, b);
                w     = uint32_t(b);
            }
            fits = random_state_ok(s.words);
            break;
        }
    }
    if (!whole) why = "it ends early";
    return whole && (fits || impossible(v, why));
}

void put_value(const Value& v, const Staged& s) {
    for (int i = 0; i < v.count; i++) {
        switch (v.type) {
        case WHOLE:
            static_cast<int*>(v.at)[i] = s.wholes[i];
            break;
        case REAL:
            static_cast<double*>(v.at)[i] = s.reals[i];
            break;
        case TEXT:
            static_cast<std::string*>(v.at)[i] = s.texts[i];
            break;
        case RANDOM:
            load_random(s.words);
            break;
        }
    }
}

} // namespace

std::string take_race_state() {
    std::string out;
    for (const Value& v : VALUES)
        write_value(out, v);
    return out;
}

bool check_race_state(const std::string& bytes, size_t& at, std::string& why) {
    Staged s;
    double first[sizeof VALUES / sizeof VALUES[0]]; // each number's first entry, as read
    for (size_t i = 0; i < sizeof VALUES / sizeof VALUES[0]; i++) {
        const Value& v = VALUES[i];
        if (!read_value(bytes, at, v, s, why)) return false;
        first[i] = v.type == REAL ? s.reals[0] : v.type == WHOLE ? s.wholes[0] : 0;
        for (size_t j = 0; j < i; j++)
            if (v.not_past && VALUES[j].at == v.not_past && first[i] > first[j])
                return impossible(v, why);
    }
    return true;
}

bool put_race_state(const std::string& state) {
    size_t at = 0;
    std::string why;
    if (!check_race_state(state, at, why) || at != state.size()) return false;
    restore_race_state(state);
    return true;
}

void restore_race_state(const std::string& taken) {
    Staged s;
    size_t at = 0;
    std::string why;
    for (const Value& v : VALUES) {
        read_value(taken, at, v, s, why); // taken from the game: whole, whatever its values
        put_value(v, s);
    }
}
