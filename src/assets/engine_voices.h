// The cars' own sounds: each kind's engine voice (its file, the pitch its loop is made at, heard
// at a standstill, and how the pitch follows the car's speed, through gears for the wheeled kinds
// and smoothly for the jet), the road's edge and the rush of a rival going by. Beside the other
// files the game reads (assets/files.h).
#pragma once

#include "assets/files.h"

constexpr int MAX_GEARS = 5;

// A wheeled engine changes up at this share of the pitch it reaches at top speed, so the top of
// the race is heard as the highest note of it (the last gear is long, taking it from below the
// change up to its top).
constexpr double CHANGE_UP = 0.7;

struct EngineVoice {
    const char* file;           // a loop of whole firings at the idle pitch
    int period;                 // samples at 44.1 kHz of one firing: the loop's own pitch
    int periods;                // firings in the loop, which is period * periods samples long
    double top;                 // the pitch at top speed, times the idle pitch
    int gears;                  // 0: no gears, the pitch rises with the speed all the way
    double gear_top[MAX_GEARS]; // where each gear ends, as a share of the kind's top speed; the
                                // last but one ends below CHANGE_UP so the last change drops too
};

// clang-format off
// 0: a small four-cylinder, 1: a slow heavy one, 2: a stronger one, 3: a high revving one,
// 4: a buzzing twin, 5: a turbine's whine
constexpr EngineVoice ENGINE_VOICES[CAR_KINDS] = {
    //file                          period periods top gears gear tops
    {"sound_pr/engine_hatchback.ogg",  900,  22,  3.4, 4, {0.20, 0.38, 0.60, 1.00}      }, // 49 Hz
    {"sound_pr/engine_camper.ogg",    1470,  14,  2.6, 4, {0.22, 0.40, 0.62, 1.00}      }, // 30 Hz
    {"sound_pr/engine_patrol.ogg",    1225,  16,  3.2, 5, {0.16, 0.30, 0.45, 0.62, 1.00}}, // 36 Hz
    {"sound_pr/engine_coupe.ogg",      735,  27,  4.2, 5, {0.17, 0.31, 0.45, 0.61, 1.00}}, // 60 Hz
    {"sound_pr/engine_bike.ogg",      1050,  19,  4.0, 5, {0.15, 0.28, 0.42, 0.60, 1.00}}, // 42 Hz
    {"sound_pr/engine_jet.ogg",        420,  48,  3.0, 0, {}                            }, // 105 Hz
};
// clang-format on

constexpr const char* EDGE_FILE = "sound_pr/road_edge.ogg"; // the rumble at the road's edge, a loop
constexpr const char* RUSH_FILE = "sound_pr/rush.ogg";      // a rival going by close, once

constexpr double SOUND_RATE = 44100; // samples a second of every sound file

// the idle pitch of a voice, in Hz
constexpr double idle_hz(const EngineVoice& v) { return SOUND_RATE / v.period; }

// The pitch at `speed` of a car whose top speed is `top_speed`, times the voice's idle pitch: 1
// at a standstill, v.top at top speed. Through gears it climbs within a gear (the first from the
// idle) and drops at each change up to what the next gear turns the engine at that speed;
// without gears it climbs steadily.
double engine_pitch(const EngineVoice& v, double speed, double top_speed);
