// The cars' own sounds: each kind's engine as a seamless loop of whole firings at its idle pitch
// (the game plays it faster as the car speeds), the rumble of the road's edge as a loop, and the
// rush of a rival going by.

#include <algorithm>
#include <cmath>

#include "assets/engine_voices.h"
#include "sounds.h"

namespace {

// What a wheeled engine is made of: a steady tone at the firing pitch, and at each firing a thump
// ringing at the body's pitch and a bark of noise from the exhaust.
struct Wheeled {
    double tone, octave;                      // the steady tone and its octave, levels
    double body_hz, body_decay, body;         // each firing's thump: its ring, decay (s), level
    double bark_hz, bark_q, bark_decay, bark; // the exhaust's noise: its band, decay, level
    double twin_at;                           // a second firing this far into each period; 0: none
    double rough;                             // how much one firing differs from the next
    double cutoff;                            // nothing above this (Hz), so it stays clean sped up
};

// clang-format off
constexpr Wheeled WHEELED[CAR_KINDS - 1] = {
    // tone octave body: hz decay  level bark: hz  q   decay  level twin  rough cutoff
    { 0.50, 0.30,      140, 0.010, 0.8,     900, 1.2, 0.008, 0.5,  0.0,  0.15, 3200}, // hatchback
    { 0.60, 0.20,       70, 0.022, 1.0,     380, 1.0, 0.018, 0.5,  0.0,  0.30, 1800}, // camper van
    { 0.55, 0.35,       95, 0.016, 1.0,     520, 1.4, 0.012, 0.6,  0.0,  0.20, 2400}, // patrol car
    { 0.45, 0.45,      210, 0.007, 0.7,    1500, 1.6, 0.005, 0.6,  0.0,  0.10, 3600}, // coupe
    { 0.40, 0.25,      160, 0.012, 0.9,    1100, 2.2, 0.010, 0.8,  0.38, 0.25, 3000}, // bike
};
// clang-format on

// Turns 3 loops' worth of sound into one seamless loop: the first is the filters settling, the
// third fades into the second so the loop's end runs on into its start.
void close_loop(const std::vector<float>& made, int n, Stereo& out) {
    out.l.assign(n, 0);
    for (int i = 0; i < n; i++) {
        double w = double(i) / n;
        out.l[i] = float(made[n + i] * w + made[2 * n + i] * (1 - w));
    }
    out.r = out.l;
}

Stereo wheeled_engine(const EngineVoice& v, const Wheeled& w, uint32_t seed) {
    int n = v.period * v.periods;
    std::vector<float> made(3 * n, 0.0f);
    Noise noise{seed};
    Svf bark, top;
    double strength = 1, since = 1e9; // the last firing's strength and the seconds since it
    for (int i = 0; i < int(made.size()); i++) {
        int in_period = i % v.period;
        bool fires    = in_period == 0 || (w.twin_at > 0 && in_period == int(w.twin_at * v.period));
        if (fires) {
            strength = 1 + w.rough * white(noise);
            if (in_period != 0) strength *= 0.7; // the twin's second beat is the weaker
            since = 0;
        }
        double phase = double(in_period) / v.period;
        double steady =
            w.tone * std::sin(2 * PI * phase) + w.octave * std::sin(2 * PI * 2 * phase + 0.6);
        double thump = w.body * strength * std::sin(2 * PI * w.body_hz * since) *
                       std::exp(-since / w.body_decay);
        double burst  = w.bark * strength * std::exp(-since / w.bark_decay);
        double barked = svf(bark, float(white(noise) * burst), w.bark_hz, w.bark_q).band;
        made[i]       = svf(top, float(steady + thump + barked), w.cutoff, 0.7).low;
        since += 1.0 / RATE;
    }
    Stereo out;
    close_loop(made, n, out);
    return out;
}

// the jet: a turbine's whine of high partials over its hum, and the rush of air through it
Stereo jet_engine(const EngineVoice& v, uint32_t seed) {
    struct Partial {
        int harmonic;
        double level;
    };
    constexpr Partial WHINE[] = {{1, 0.45}, {2, 0.20}, {3, 0.12}, {8, 0.25}, {9, 0.30}, {17, 0.10}};
    int n                     = v.period * v.periods;
    std::vector<float> made(3 * n, 0.0f);
    Noise noise{seed};
    Svf air, top;
    for (int i = 0; i < int(made.size()); i++) {
        double phase = double(i % v.period) / v.period;
        double whine = 0;
        for (const Partial& p : WHINE)
            whine += p.level * std::sin(2 * PI * p.harmonic * phase + p.harmonic);
        double hiss = svf(air, white(noise), 1400, 0.6).band * 0.35;
        made[i]     = svf(top, float(whine + hiss), 4400, 0.7).low;
    }
    Stereo out;
    close_loop(made, n, out);
    return out;
}

constexpr double STRIP_HZ    = 25;  // the edge's ridges passed a second, at the loop's own pace
constexpr int STRIP_PERIODS  = 10;  // ridges in the loop
constexpr double RUSH_LENGTH = 0.7; // seconds

} // namespace

Stereo make_engine(int kind) {
    const EngineVoice& v = ENGINE_VOICES[kind];
    Stereo out           = kind < CAR_KINDS - 1 ? wheeled_engine(v, WHEELED[kind], 0xe9e0u + kind)
                                                : jet_engine(v, 0xe9e0u + kind);
    level(out, ENGINE_RMS_DB, CEILING_DB);
    return out;
}

// the road's edge: a low drum of ridges under the tyres and the grit between them
Stereo make_edge() {
    int period = int(RATE / STRIP_HZ), n = period * STRIP_PERIODS;
    std::vector<float> made(3 * n, 0.0f);
    Noise noise{0xed9eu};
    Svf grit, low;
    for (int i = 0; i < int(made.size()); i++) {
        double t     = double(i % period) / RATE;
        double ridge = std::sin(2 * PI * 55 * t) * std::exp(-t / 0.012);
        double dirt  = svf(grit, white(noise), 700, 0.8).band * 0.5;
        made[i]      = svf(low, float(ridge + dirt), 1200, 0.7).low;
    }
    Stereo out;
    close_loop(made, n, out);
    level(out, ENGINE_RMS_DB, CEILING_DB);
    return out;
}

// a rival going by: air torn past, falling in pitch as it passes, and its engine's note with it
Stereo make_rush() {
    Stereo out = make_stereo(RUSH_LENGTH);
    Noise noise{0x9a55u};
    Svf air_l, air_r, note_f;
    double note = 0;
    for (int i = 0; i < frames(out); i++) {
        double t     = double(i) / RATE;
        double close = std::exp(-std::pow((t - 0.22) / 0.12, 2)); // nearest at 0.22 s
        double fall  = 1 / (1 + std::exp((t - 0.22) / 0.05));     // 1 before, 0 after passing
        double band  = 700 + 1800 * fall;
        note += (150 + 60 * fall) / RATE;
        float engine =
            svf(note_f, saw(note - std::floor(note), (150 + 60 * fall) / RATE), 900, 0.8).low;
        float mid = float(0.35 * close) * engine;
        out.l[i]  = float(close) * svf(air_l, white(noise), band, 0.7).band + mid;
        out.r[i]  = float(close) * svf(air_r, white(noise), band, 0.7).band + mid;
    }
    fade(out, 0.01, 0.1);
    level(out, ENGINE_RMS_DB, CEILING_DB);
    return out;
}
