// The crash: a low thump under a crunchy, coarsened noise burst and a short metal clang,
// all gone within half a second.

#include <algorithm>
#include <cmath>

#include "sounds.h"

namespace {

constexpr double LENGTH = 0.5; // seconds

// partials of the clang, in Hz, and how fast each dies away in seconds
struct Partial {
    double hz, decay;
};
constexpr Partial CLANG[] = {
    {412, 0.09}, // body panel
    {873, 0.07}, {1391, 0.05}, {2127, 0.04}, {3310, 0.03},
};

constexpr int CRUNCH_HOLD = 5; // noise samples are held this long, which roughens it

} // namespace

Stereo make_crash() {
    Stereo out = make_stereo(LENGTH);
    Noise noise{0xb09u};
    Svf burst_l, burst_r, debris;
    double thump = 0;
    float held_l = 0, held_r = 0;
    for (int i = 0; i < frames(out); i++) {
        double t = double(i) / RATE;
        // the thump drops from 110 Hz to 38 Hz
        thump += (38 + 72 * std::exp(-t / 0.04)) / RATE;
        float body = float(std::sin(2 * PI * thump) * std::exp(-t / 0.13));
        // the crunch: noise held in short steps, through a closing filter
        if (i % CRUNCH_HOLD == 0) held_l = white(noise), held_r = white(noise);
        double cut = 600 + 7000 * std::exp(-t / 0.06);
        float env  = float(std::exp(-t / 0.09));
        float cl   = svf(burst_l, held_l, cut, 0.9).low * env;
        float cr   = svf(burst_r, held_r, cut, 0.9).low * env;
        // rattling debris a moment later
        float rattle = 0;
        if (t > 0.06)
            rattle = svf(debris, white(noise), 2500, 2.0).band *
                     float(std::exp(-(t - 0.06) / 0.1) * (0.6 + 0.4 * std::sin(2 * PI * 31 * t)));
        float clang = 0;
        for (const Partial& p : CLANG)
            clang += float(std::sin(2 * PI * p.hz * t) * std::exp(-t / p.decay));
        float attack = float(std::min(1.0, t / 0.0008));
        float mid    = attack * (0.9f * body + 0.25f * clang);
        out.l[i]     = mid + attack * (0.7f * cl + 0.35f * rattle);
        out.r[i]     = mid + attack * (0.7f * cr - 0.35f * rattle);
    }
    fade(out, 0.0, 0.15);
    level(out, TUNE_RMS_DB, CEILING_DB);
    return out;
}
