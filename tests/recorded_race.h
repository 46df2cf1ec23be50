// What the replay and ghost tests share: a race recorded as the game records one (A on the
// title, the autopilot driving, frames until the recording ends), a kept race played back, and
// how the game stands at the end of either, bit for bit.
#pragma once

#include <SDL.h>
#include <bit>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "autopilot.h"
#include "cars/cars.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "kept/ghost.h"
#include "kept/recorder.h"
#include "state/globals.h"
#include "state/random.h"

// a frame through the frame function, drawn (run_frame) or unseen (unseen_frame)
using FrameFunction = FrameResult (*)(SDL_Surface*, const Uint8*);
inline FrameResult unseen_frame(SDL_Surface*, const Uint8* keys) { return run_frame_unseen(keys); }

// the game at a race's end, with a hash of the last frame's pixels (drawn frames only)
struct RaceEnd {
    std::string laps[LAPS];
    uint64_t clock;
    uint64_t x[CAR], y[CAR], spd[CAR];
    int lr[CAR];
    uint64_t frame_hash;
    int frames;

    bool operator==(const RaceEnd&) const = default;
};

inline uint64_t pixels_hash(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; y++) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            h = (h ^ (row[x] & 0xffffff)) * 1099511628211ull;
    }
    return h;
}

inline RaceEnd race_end(const SDL_Surface* screen, int frames) {
    RaceEnd e{};
    for (int i = 0; i < LAPS; i++)
        e.laps[i] = laptime[i];
    e.clock = std::bit_cast<uint64_t>(rec);
    for (int c = 0; c < CAR; c++) {
        e.x[c]   = std::bit_cast<uint64_t>(car_x[c]);
        e.y[c]   = std::bit_cast<uint64_t>(car_y[c]);
        e.spd[c] = std::bit_cast<uint64_t>(car_spd[c]);
        e.lr[c]  = car_lr[c];
    }
    e.frame_hash = pixels_hash(screen);
    e.frames     = frames;
    return e;
}

// the game as start-up leaves it, with `kind` chosen and the traffic seeded
inline void fresh_game(int kind, uint32_t seed) {
    prepare_game();
    seed_random(seed);
    mycar = kind;
    w1 = w2 = w3 = w4 = w5 = w6 = 0;
}

// Presses A on the title and records the race the autopilot then drives, to the goal's end.
// `spots`, when given, gets the player's car before each recorded frame.
inline Replay record_race(FrameFunction run, SDL_Surface* screen, RaceEnd& end,
                          std::vector<GhostSpot>* spots = nullptr) {
    Recorder r;
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    keys[scancode_of(KEY_A)]      = 1;
    int state_before              = idx;
    run(screen, keys);
    EXPECT_EQ(record_after(r, state_before), RECORD_STARTED);
    int frames = 0;
    for (;;) {
        autopilot(keys);
        if (spots) spots->push_back({car_x[0], car_y[0], car_lr[0]});
        EXPECT_EQ(record_before(r, keys), RECORD_NOTHING);
        state_before = idx;
        run(screen, keys);
        frames++;
        if (record_after(r, state_before) == RECORD_ENDED) break;
    }
    end = race_end(screen, frames);
    return r.replay;
}

// plays `replay` back from the game as it stands, to its end
inline RaceEnd play_back(const Replay& replay, FrameFunction run, SDL_Surface* screen) {
    Playback p;
    EXPECT_TRUE(start_playback(p, replay));
    Uint8 keys[SDL_NUM_SCANCODES];
    int frames = 0;
    while (playback_keys(p, keys)) {
        run(screen, keys);
        frames++;
    }
    RaceEnd end = race_end(screen, frames);
    end_playback(p);
    return end;
}
