// The cars' sounds as the sound callback plays them: the player's engine loop resampled to the
// pitch the game asks for, the rumble of the road's edge and the rush of a rival going by. The
// game's thread hands over what is to be heard through atomics; the callback's side allocates
// nothing and takes no lock. If porting to another sound library, only the loading here and the
// call from the mix's last stage (loudness.cpp) change.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "assets/files.h"

struct Mix_Chunk;

// a sound as the device plays it: 16-bit stereo frames, interleaved
struct Pcm {
    const int16_t* s = nullptr;
    int frames       = 0;
};

struct CarSounds {
    Pcm engine[CAR_KINDS]; // loops at the kinds' idle pitches
    Pcm edge;              // a loop
    Pcm rush;              // played once each time
    int rate = 0;          // frames a second of the device they were converted for
};

// What the player is to hear of the cars now. The game's thread sets it after each frame.
struct CarHeard {
    int kind         = -1; // whose engine; -1: none
    float pitch      = 1;  // times the loop's own pitch
    float gain       = 0;  // of the loop's own level
    float edge_pitch = 1;
    float edge_gain  = 0;
};

// The sound callback's own: where each sound stands and the levels it is easing toward.
struct CarVoice {
    int kind         = -1;
    double at        = 0; // frame of the engine's loop, fractional
    double pitch     = 1;
    double gain      = 0;
    double edge_at   = 0;
    double edge_gain = 0;
    double master    = 0;  // the effects' volume, nothing while paused
    unsigned rushes  = 0;  // rushes started so far
    int rush_at      = -1; // frame of the rush playing; -1: none
    float rush_l = 0, rush_r = 0;
};

// The hand-over: the game's thread writes it (through the functions below for the game's own),
// the callback reads it; each value stands alone, so no lock is needed.
struct CarTarget {
    std::atomic<int> kind{-1};
    std::atomic<float> pitch{1}, gain{0}, edge_pitch{1}, edge_gain{0};
    std::atomic<unsigned> rushes{0}; // one more for each rush started
    std::atomic<float> rush_gain{0}, rush_pan{0};
    std::atomic<float> volume{1};
    std::atomic<bool> paused{false};
};
static_assert(std::atomic<float>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the sound callback must never wait for the game's thread");

// Adds `frames` stereo frames of the cars' sounds into `out` (interleaved, in sample units: 32767
// is full scale), easing every level from where the last call left it. Nothing that allocates or
// locks. `sounds` may be null, or without a rate: nothing then.
void mix_cars(CarVoice& v, const CarSounds* sounds, const CarTarget& t, float* out, int frames);

// ---- The game's thread ------------------------------------------------------------------------

// Loads each sound of CarSounds after checking its file, when a device is open (nothing without);
// false with the reason for the first that cannot be. The callback plays them from then on.
bool load_car_sounds(std::string& error);
// Frees them; the device must be closed first (close_audio), so the callback holds none.
void free_car_sounds();

// The rate of the open device when the mix's last stage serves it (16-bit stereo); 0 without one.
int served_rate();
// Loads the sound at `path` whole, after checking its file, converted to the device's format, into
// `chunk` (freed with Mix_FreeChunk) and its frames `pcm`; false with the reason when it cannot be.
bool load_pcm(const char* path, Mix_Chunk*& chunk, Pcm& pcm, std::string& error);

void hear_cars(const CarHeard& heard);
// one rush, at `gain`, from `pan` (-1 left to 1 right)
void rush_by(float gain, float pan);
// the effects' volume, a share (0 to 1) of the game's own
void set_car_volume(double share);
// while paused nothing is heard of the cars; after it, they go on as they were
void pause_car_sounds(bool paused);

// what was last handed over, the rushes started, and the device's rate the sounds were loaded
// for (0 while none are): for tests
CarHeard heard_cars();
unsigned rushes_started();
int car_sounds_rate();

// The callback's side, for the mix's last stage: adds the cars' sounds of the next `frames` into
// `out` as mix_cars does; false, touching nothing, while nothing of them is heard.
bool add_car_sounds(float* out, int frames);
