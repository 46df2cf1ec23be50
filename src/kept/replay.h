// A race kept to be watched again: the game as it stood when the countdown began and the game
// keys held on every frame after it, to the end of the goal; and the file that keeps it.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

constexpr int REPLAY_VERSION       = 1;
constexpr size_t REPLAY_MAX_FRAMES = 60 * 60 * 60; // an hour: a longer race keeps its first hour
constexpr size_t REPLAY_MAX_BYTES  = 1 << 20;      // a larger file is not one of ours

struct Replay {
    std::string start;           // the race's state at the countdown's start (race_state.h)
    std::vector<uint8_t> frames; // each frame's game keys, a bit a key (replay_bits)
};

// the game keys of a keyboard snapshot (indexed by scan code) as a frame's bits, and back
uint8_t replay_bits(const Uint8* keys);
void replay_keys(uint8_t bits, Uint8 (&keys)[SDL_NUM_SCANCODES]);

// The file's bytes: a magic word, the version, a checksum of what follows, the start and the
// frames as runs of equal keys.
std::string replay_bytes(const Replay& replay);
// Reads a whole file's bytes; false, saying why in a few words, for anything else. The start's
// values are checked (race_state.h); the game is not touched.
bool parse_replay(const std::string& bytes, Replay& replay, std::string& why);

// the file replays are kept in, in the records' folder ("last", "best-1", ...); empty without one
std::string replay_path(const std::string& name);
// reads and checks the file at `path`; false with one line naming the file
bool load_replay(const std::string& path, Replay& replay, std::string& error);
// keeps `replay` at `path` whole or not at all, making the folder first
bool save_replay(const std::string& path, const Replay& replay, std::string& error);
