// The mix's last stage. The mixer sums the music and the crashes turned down far enough that the
// sum never reaches full scale (it clamps as it sums); this stage takes that headroom back after
// the sum, so the music plays at its file's own level, and a limiter keeps a pile of crashes over
// it below full scale: it looks 1 ms ahead, lowers the gain along a ramp to what the loudest
// coming sample allows, and lets it back up smoothly. While nothing would pass the ceiling the
// gain stays exactly the make-up gain: the music alone is never touched. The cars' sounds and the
// menus' tune join the sum here, after the make-up gain, so they take nothing of the mixer's
// headroom.
#pragma once

#include <cstdint>

constexpr double LIMIT_CEILING_DB   = -1.2;   // no sample of the output louder than this (dBFS)
constexpr double LOOK_AHEAD_SECONDS = 0.001;  // how far the limiter looks ahead
constexpr double RELEASE_SECONDS    = 0.1;    // the gain's way back up, to within 1/e
constexpr int HIGHEST_RATE          = 192000; // the fastest device the line is sized for
constexpr int MOST_LOOK_AHEAD       = int(LOOK_AHEAD_SECONDS * HIGHEST_RATE) + 1; // frames

// the frames the limiter looks ahead at `rate` frames a second (44 at 44.1 kHz)
int look_ahead(int rate);

struct Limiter {
    double make_up                    = 1;  // gain on the sum
    double ceiling                    = 0;  // the largest sample allowed out, in sample units
    double release                    = 0;  // share of the way back to full gain closed each frame
    double gain                       = 1;  // of the frame going out, 1 at full gain
    int ahead                         = 1;  // frames in the line: look_ahead of the rate
    double delay[2 * MOST_LOOK_AHEAD] = {}; // the frames to go out, made up, stereo, oldest at `at`
    double allows[MOST_LOOK_AHEAD]    = {}; // the gain each of them allows (1 when any)
    int at                            = 0;
    int loud                          = 0; // frames in the line allowing less than full gain
};

// A limiter for stereo 16-bit frames at `rate` a second, with the given make-up gain.
void limiter_init(Limiter& l, double make_up, int rate);

// Passes `frames` stereo frames through the limiter in place (each comes out `ahead` frames
// later).
void limit(Limiter& l, int16_t* samples, int frames);
// The same with `added` (interleaved stereo in sample units, or null for nothing) summed into
// each frame after the make-up gain.
void limit_adding(Limiter& l, int16_t* samples, const float* added, int frames);

// What a volume step of the settings (0 to VOLUME_STEPS) gives of the game's own volume: 0 is
// silent, each step below the top 3 dB quieter than the one above it, a step anyone hears.
constexpr double STEP_DB = 3;
double volume_share(int step, int steps);

// Installs the stage on the open mixer, its make-up gain taking the music's volume back to full
// (the game calls it once, after opening the sound device); nothing without a device.
void start_loudness();
// the frames the stage installed last looks ahead, at the rate its device opened at: for tests
int stage_look_ahead();
