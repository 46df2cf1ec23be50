// The game as it stands when a race's countdown begins: every program-wide value the race reads
// (the car table, the clock, the chosen kind, the finished flags, the background's place and the
// random engine), taken as bytes and put back exactly, for replays and the ghost.
#pragma once

#include <string>

// the values now, as bytes (little-endian, numbers bit for bit)
std::string take_race_state();

// Reads a state from `bytes` at `at` and moves `at` past it. False, naming the value, when the
// bytes end early or hold a value a countdown's start cannot have.
bool check_race_state(const std::string& bytes, size_t& at, std::string& why);

// Puts the values of a whole state taken before back into the game; false, with nothing
// changed, for bytes check_race_state refuses.
bool put_race_state(const std::string& state);

// Puts back a state take_race_state took in this run, at any moment of the game: its values are
// not held to a countdown's start.
void restore_race_state(const std::string& taken);
