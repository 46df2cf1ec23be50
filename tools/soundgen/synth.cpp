// The synthesiser's building blocks and the buffer-wide steps: oscillators, envelopes, noise,
// the filter, the echo, folding a loop's tail onto its start, levelling and fades.

#include "synth.h"

#include <algorithm>
#include <cmath>

Stereo make_stereo(double seconds) {
    size_t n = size_t(std::lround(seconds * RATE));
    return {std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f)};
}

int frames(const Stereo& s) { return int(s.l.size()); }

float white(Noise& n) {
    // xorshift32: small, fast and the same everywhere
    uint32_t x = n.state;
    // The state must never be zero: the shifts would leave it at zero and every sample would come
    // out as -1.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    n.state = x;
    return float(double(x) / 2147483648.0 - 1.0);
}

// the polynomial step that rounds off a saw's or a pulse's jump
static double blep(double t, double dt) {
    // Covers the sample just after a jump, then the one just before it. At phase 0 this returns
    // -1, so saw gives -1 + 1 = 0, the middle of its jump from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float saw(double phase, double inc) { return float(2.0 * phase - 1.0 - blep(phase, inc)); }

float pulse(double phase, double inc, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += blep(phase, inc);
    // The fall at `width` is shifted to phase 0 for blep: with width 0.25, phase 0.25 becomes 0.
    v -= blep(std::fmod(phase + 1.0 - width, 1.0), inc);
    return float(v);
}

float tri(double phase) { return float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); }

float adsr(const Adsr& e, double t, double hold) {
    auto gate = [&](double u) {
        // A zero attack or decay fails its test, so neither is ever a divisor.
        if (u < e.a) return u / e.a;
        u -= e.a;
        if (u < e.d) return 1.0 - (1.0 - e.s) * (u / e.d);
        return e.s;
    };
    if (t < 0) return 0.0f;
    if (t < hold) return float(gate(t));
    double r = t - hold;
    if (r >= e.r) return 0.0f;
    // The release starts from the level reached at `hold`, even mid-attack: attack 0.1 and hold
    // 0.05 start it at 0.5.
    return float(gate(hold) * (1.0 - r / e.r) * (1.0 - r / e.r));
}

SvfOut svf(Svf& f, float in, double cutoff, double q) {
    // Keeps the tangent below its pole at half the sample rate.
    cutoff     = std::clamp(cutoff, 20.0, 0.45 * RATE);
    double g   = std::tan(PI * cutoff / RATE);
    double k   = 1.0 / q;
    double a1  = 1.0 / (1.0 + g * (g + k));
    double a2  = g * a1;
    double a3  = g * a2;
    double v3  = in - f.ic2;
    double v1  = a1 * f.ic1 + a2 * v3;
    double v2  = f.ic2 + a2 * f.ic1 + a3 * v3;
    f.ic1      = 2.0 * v1 - f.ic1;
    f.ic2      = 2.0 * v2 - f.ic2;
    double low = v2, band = v1, high = in - k * v1 - v2;
    return {float(low), float(band), float(high)};
}

void echo(Stereo& s, double delay, double feedback, double wet) {
    int d = int(std::lround(delay * RATE));
    int n = frames(s);
    std::vector<float> line_l(n, 0.0f), line_r(n, 0.0f);
    for (int i = d; i < n; i++) {
        float in  = 0.5f * (s.l[i - d] + s.r[i - d]);
        // With feedback 0.38 a click repeats at 1 on the left, 0.38 on the right, then 0.1444 on
        // the left. Repeats past the buffer's end are lost, so the caller must leave room.
        line_l[i] = in + float(feedback) * line_r[i - d];
        line_r[i] = float(feedback) * line_l[i - d];
    }
    // Mixed in only now, because the loop above must read the dry signal.
    for (int i = 0; i < n; i++) {
        s.l[i] += float(wet) * line_l[i];
        s.r[i] += float(wet) * line_r[i];
    }
}

double midi_hz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

void wrap_tail(Stereo& s, int loop_frames) {
    // The modulo lets a tail longer than the loop wrap more than once; `loop_frames` must be above
    // zero.
    for (int i = loop_frames; i < frames(s); i++) {
        s.l[i % loop_frames] += s.l[i];
        s.r[i % loop_frames] += s.r[i];
    }
    s.l.resize(loop_frames);
    s.r.resize(loop_frames);
}

void level(Stereo& s, double rms_db, double ceiling_db) {
    double sum = 0;
    for (int i = 0; i < frames(s); i++)
        sum += double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i];
    double rms  = std::sqrt(sum / (2.0 * std::max(1, frames(s))));
    // Silence has no level to scale from, so it keeps a gain of 1.
    double gain = rms > 0 ? std::pow(10.0, rms_db / 20.0) / rms : 1.0;
    double top  = std::pow(10.0, ceiling_db / 20.0);
    double knee = 0.75 * top; // below this the signal passes untouched
    auto bend   = [&](float& x) {
        double v = x * gain, a = std::fabs(v);
        // For a ceiling of -2.5 dBFS, top is about 0.75 and knee 0.56, so a peak of 1.0 lands near
        // 0.746.
        if (a > knee) a = knee + (top - knee) * std::tanh((a - knee) / (top - knee));
        x = float(std::copysign(a, v));
    };
    for (float& x : s.l)
        bend(x);
    for (float& x : s.r)
        bend(x);
}

void fade(Stereo& s, double in_seconds, double out_seconds) {
    int n = frames(s), a = int(in_seconds * RATE), b = int(out_seconds * RATE);
    for (int i = 0; i < n; i++) {
        double g = 1.0;
        if (i < a) g *= double(i) / a;
        // Reaches exactly zero on the last frame.
        if (n - 1 - i < b) g *= double(n - 1 - i) / b;
        s.l[i] *= float(g);
        s.r[i] *= float(g);
    }
}
