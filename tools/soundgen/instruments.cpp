// The instruments: each renders one note as a mono voice from the oscillators, envelopes,
// noise and filter, then the voice is panned into the stereo buffer.

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace {

// how long each instrument rings after its gate closes, in seconds
double tail(Inst inst) {
    // For a melodic voice this must cover the release given to adsr() in next(), or the note is
    // cut off while still fading: pad's 0.6 s matches its release exactly. Drums have no hold, so
    // for them it is the whole length.
    switch (inst) {
    case Inst::pad:
        return 0.6;
    case Inst::bell:
        return 1.2;
    case Inst::kick:
        return 0.4;
    case Inst::snare:
        return 0.3;
    case Inst::hat:
        return 0.08;
    case Inst::ohat:
        return 0.4;
    case Inst::clap:
        return 0.3;
    case Inst::cymbal:
        return 2.0;
    case Inst::tom:
        return 0.5;
    default:
        return 0.2;
    }
}

// Relies on the declaration order of Inst: kick and whatever follows it count as drums, so a
// melodic instrument has to be declared before kick.
bool is_drum(Inst inst) { return inst >= Inst::kick; }

// a voice renders sample by sample from its own time t, in seconds
struct Voice {
    Inst inst;
    double hold, hz;
    // Borrowed from the caller and advanced by each noisy voice, so the order in which notes are
    // played changes the samples they get.
    Noise& noise;
    Svf f1, f2;
    // Oscillator phases in cycles, not radians, kept from 0 up to 1 by step().
    double ph[3] = {0, 0, 0};

    // Call once per output frame, in order: t only drives envelopes and slow modulation, while the
    // phases and the filter carry over from the previous call.
    float next(double t) {
        double inc = hz / RATE;
        switch (inst) {
        case Inst::lead: {
            // Vibrato in semitones, held back for the first 0.15 s. It bends the phase increment
            // rather than the phase, so the waveform has no break when it sets in.
            double vib = t > 0.15 ? 0.12 * std::sin(2 * PI * 5.5 * t) : 0.0;
            double i0  = inc * std::pow(2.0, vib / 12.0);
            double w   = 0.5 - 0.15 * std::sin(2 * PI * 0.7 * t);
            float v    = pulse(ph[0], i0, w) + 0.5f * saw(ph[1], i0 * 1.004);
            step(0, i0), step(1, i0 * 1.004);
            float env = adsr({0.006, 0.15, 0.65, 0.12}, t, hold);
            return 0.45f * env * svf(f1, v, 1800 + 3000 * env, 0.8).low;
        }
        case Inst::bass: {
            float v = saw(ph[0], inc) + 0.6f * pulse(ph[1], inc * 0.5, 0.5);
            step(0, inc), step(1, inc * 0.5);
            double cut = 250 + 1600 * std::exp(-t / 0.07);
            float env  = adsr({0.003, 0.2, 0.55, 0.05}, t, hold);
            return 0.55f * env * svf(f1, v, cut, 1.4).low;
        }
        case Inst::stab: {
            float v = saw(ph[0], inc * 0.996) + saw(ph[1], inc * 1.004) + saw(ph[2], inc * 2.0);
            step(0, inc * 0.996), step(1, inc * 1.004), step(2, inc * 2.0);
            double cut = 700 + 2600 * std::exp(-t / 0.12);
            float env  = adsr({0.003, 0.3, 0.25, 0.08}, t, hold);
            return 0.16f * env * svf(f1, v, cut, 0.9).low;
        }
        case Inst::pad: {
            // The two saws drift in opposite directions, so the average pitch holds while their
            // spread moves between 0.6% and 1.8%; at 440 Hz they beat about 2.6 to 7.9 times a
            // second.
            double lfo = 0.003 * std::sin(2 * PI * 0.3 * t);
            float v    = saw(ph[0], inc * (0.994 + lfo)) + saw(ph[1], inc * (1.006 - lfo));
            step(0, inc * (0.994 + lfo)), step(1, inc * (1.006 - lfo));
            float env = adsr({0.35, 0.5, 0.75, 0.6}, t, hold);
            return 0.13f * env * svf(f1, v, 1100, 0.7).low;
        }
        case Inst::arp: {
            float v = pulse(ph[0], inc, 0.25);
            step(0, inc);
            float env = adsr({0.002, 0.12, 0.0, 0.05}, t, hold);
            return 0.22f * env * svf(f1, v, 4200, 0.7).low;
        }
        case Inst::bell: {
            // Frequency modulation depth in radians: 2.2 at the strike and about 0.8 after 0.25 s,
            // so the bright attack mellows towards a plain sine.
            double index = 2.2 * std::exp(-t / 0.25);
            double mod   = index * std::sin(2 * PI * 3.5 * ph[1]);
            float v      = float(std::sin(2 * PI * ph[0] + mod));
            step(0, inc), step(1, inc);
            float env = float(std::min(1.0, t / 0.002) * std::exp(-t / 0.55));
            // The strike dies away by itself; this second envelope also ends the note when its
            // gate closes early.
            env *= adsr({0.001, 0.0, 1.0, 0.6}, t, hold);
            return 0.32f * env * v;
        }
        case Inst::brass: {
            float v = saw(ph[0], inc * 0.997) + saw(ph[1], inc * 1.003);
            step(0, inc * 0.997), step(1, inc * 1.003);
            float env  = adsr({0.03, 0.25, 0.7, 0.12}, t, hold);
            // Multiplying by env ties brightness to loudness: the filter opens from 400 Hz and
            // closes again on release.
            double cut = 400 + 3800 * (1.0 - std::exp(-t / 0.05)) * env;
            return 0.26f * env * svf(f1, v, cut, 1.1).low;
        }
        case Inst::whistle: {
            double vib = 0.18 * std::sin(2 * PI * 6.0 * t) * std::min(1.0, t / 0.3);
            double i0  = inc * std::pow(2.0, vib / 12.0);
            float v    = float(std::sin(2 * PI * ph[0])) + 0.25f * float(std::sin(4 * PI * ph[0]));
            step(0, i0);
            float breath = svf(f1, white(noise), hz * 2, 4.0).band;
            float env    = adsr({0.04, 0.1, 0.85, 0.15}, t, hold);
            return 0.42f * env * (v + 0.15f * breath);
        }
        case Inst::kick: {
            // The note's pitch is ignored; the sweep starts at 178 Hz, passes about 96 Hz at 0.03
            // s and settles towards 48 Hz.
            double f = 48 + 130 * std::exp(-t / 0.03);
            float v  = float(std::sin(2 * PI * ph[0]));
            step(0, f / RATE);
            float click = float(std::exp(-t / 0.004)) * white(noise) * 0.25f;
            float env   = float(std::min(1.0, t / 0.001) * std::exp(-t / 0.22));
            return 0.9f * env * (v + click);
        }
        case Inst::snare: {
            float tone = float(std::sin(2 * PI * ph[0])) * float(std::exp(-t / 0.06));
            step(0, 190.0 / RATE);
            float hiss = svf(f1, white(noise), 3800, 0.6).band * float(std::exp(-t / 0.11));
            float env  = float(std::min(1.0, t / 0.001));
            return 0.6f * env * (0.6f * tone + 1.1f * hiss);
        }
        case Inst::hat:
        case Inst::ohat: {
            double decay = inst == Inst::hat ? 0.028 : 0.2;
            float v      = svf(f1, white(noise), 7500, 0.7).high;
            float env    = float(std::min(1.0, t / 0.001) * std::exp(-t / decay));
            return 0.28f * env * v;
        }
        case Inst::clap: {
            double e = 0;
            // Three claps, the first two dying in 6 ms and the last ringing for 120 ms. Taking the
            // loudest instead of the sum keeps the overlaps from building up.
            for (double at : {0.0, 0.011, 0.022})
                if (t >= at) e = std::max(e, std::exp(-(t - at) / (at < 0.02 ? 0.006 : 0.12)));
            float v = svf(f1, white(noise), 1300, 1.2).band;
            return 0.9f * float(std::min(1.0, t / 0.001) * e) * v;
        }
        case Inst::cymbal: {
            float v   = svf(f1, white(noise), 5200, 0.6).high;
            float env = float(std::min(1.0, t / 0.002) * std::exp(-t / 0.7));
            return 0.3f * env * v;
        }
        case Inst::tom: {
            double f = hz * (1.0 + 0.6 * std::exp(-t / 0.03));
            float v  = float(std::sin(2 * PI * ph[0]));
            step(0, f / RATE);
            float env = float(std::min(1.0, t / 0.001) * std::exp(-t / 0.18));
            return 0.7f * env * v;
        }
        }
        return 0.0f;
    }

    void step(int k, double inc) {
        ph[k] += inc;
        ph[k] -= std::floor(ph[k]);
    }
};

} // namespace

// Adds one note to what is already in the buffer, so notes can overlap. start must not be
// negative, since the loop checks only the buffer's end.
void play(Stereo& out, Inst inst, double start, double hold, int pitch, float vol, float pan,
          Noise& noise) {
    if (is_drum(inst)) hold = 0.0;
    Voice v{inst, hold, midi_hz(pitch), noise, {}, {}};
    int first = int(std::lround(start * RATE));
    int n     = int((hold + tail(inst)) * RATE);
    // Equal-power panning: pan -1 is all left, 1 all right, and 0 gives each side about 0.71 of
    // vol, so loudness holds across the field.
    float gl  = vol * float(std::cos((pan + 1) * PI / 4));
    float gr  = vol * float(std::sin((pan + 1) * PI / 4));
    for (int i = 0; i < n && first + i < frames(out); i++) {
        float x = v.next(double(i) / RATE);
        out.l[first + i] += gl * x;
        out.r[first + i] += gr * x;
    }
}
