// The race state holds every program-wide value a race reads: each value declared in
// src/state/globals.h and src/cars/cars.h, changed in turn (every entry of an array), changes
// take_race_state(); and every value declared there is either one of those or named below as one
// a race does not read, so a new global left out of the race state's table fails here.

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cars/cars.h"
#include "kept/race_state.h"
#include "state/globals.h"

namespace {

// the headers whose program-wide values a race may read, from the repository root
const char* const HEADERS[] = {"src/state/globals.h", "src/cars/cars.h"};

// a value a race reads, changed one entry at a time
struct RaceValue {
    const char* name;
    int* whole        = nullptr;
    double* real      = nullptr;
    std::string* text = nullptr;
    int count         = 1; // entries of an array
};

const RaceValue RACE_VALUES[] = {
    {.name = "idx", .whole = &idx},
    {.name = "tmr", .whole = &tmr},
    {.name = "laps", .whole = &laps},
    {.name = "rec", .real = &rec},
    {.name = "recbk", .real = &recbk},
    {.name = "laptime", .text = laptime, .count = LAPS},
    {.name = "mycar", .whole = &mycar},
    {.name = "w1", .whole = &w1},
    {.name = "w2", .whole = &w2},
    {.name = "w3", .whole = &w3},
    {.name = "w4", .whole = &w4},
    {.name = "w5", .whole = &w5},
    {.name = "w6", .whole = &w6},
    {.name = "vertical", .whole = &vertical},
    {.name = "car_x", .real = car_x, .count = CAR},
    {.name = "car_y", .real = car_y, .count = CAR},
    {.name = "car_lr", .whole = car_lr, .count = CAR},
    {.name = "car_spd", .real = car_spd, .count = CAR},
};

// the values declared there that a race does not read, or reads under another name
const char* const NOT_READ[] = {
    "k",        // the course builder's counter: the course is built at start-up, never in a race
    "FINISHED", // w1 to w6 by car kind
};

// the names the `extern` lines of `header` declare, constants left out
std::vector<std::string> declared_in(const char* header) {
    std::ifstream in(header);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("extern ", 0) != 0 || line.rfind("extern const ", 0) == 0) continue;
        std::istringstream declarators(line.substr(7, line.find(';') - 7));
        std::string d;
        while (std::getline(declarators, d, ',')) { // each name: the last word before any [
            d          = d.substr(0, d.find('['));
            size_t end = d.find_last_not_of(' ');
            size_t at  = d.find_last_not_of("abcdefghijklmnopqrstuvwxyz"
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_",
                                            end);
            names.push_back(d.substr(at + 1, end - at));
        }
    }
    return names;
}

// changes entry i of `v`, takes the state, and puts the entry back; the state taken
std::string taken_with_change(const RaceValue& v, int i) {
    std::string state;
    if (v.whole) {
        int was = v.whole[i];
        v.whole[i] += 1;
        state      = take_race_state();
        v.whole[i] = was;
    } else if (v.real) {
        double was = v.real[i];
        v.real[i] += 0.5;
        state     = take_race_state();
        v.real[i] = was;
    } else {
        std::string was = v.text[i];
        v.text[i] += "0";
        state     = take_race_state();
        v.text[i] = was;
    }
    return state;
}

TEST(RaceState, EveryValueARaceReadsChangesTheStateTaken) {
    std::string now = take_race_state();
    for (const RaceValue& v : RACE_VALUES)
        for (int i = 0; i < v.count; i++)
            EXPECT_TRUE(taken_with_change(v, i) != now) << v.name << "[" << i << "] is not taken";
    EXPECT_EQ(take_race_state(), now) << "every value put back";
}

TEST(RaceState, EveryDeclaredValueIsTakenOrSaidNotToBeRead) {
    std::set<std::string> known;
    for (const RaceValue& v : RACE_VALUES)
        known.insert(v.name);
    known.insert(std::begin(NOT_READ), std::end(NOT_READ));
    std::set<std::string> declared;
    for (const char* header : HEADERS) {
        std::vector<std::string> names = declared_in(header);
        EXPECT_FALSE(names.empty()) << header << " read from the repository root";
        for (const std::string& name : names) {
            declared.insert(name);
            EXPECT_TRUE(known.count(name))
                << name << " (" << header << ") is in neither the race state's table nor "
                << "NOT_READ: add it to VALUES in kept/race_state.cpp and to RACE_VALUES here";
        }
    }
    for (const std::string& name : known)
        EXPECT_TRUE(declared.count(name)) << name << " is no longer declared: drop it here";
}

} // namespace
