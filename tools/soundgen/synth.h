// The small synthesiser behind every sound: oscillators, envelopes, seeded noise, a state
// variable filter, stereo echo, and the instruments that play a note into a stereo buffer.
#pragma once

#include <cstdint>
#include <vector>

constexpr int RATE  = 44100; // samples per second, every sound
constexpr double PI = 3.14159265358979323846;

// a stereo signal: left and right channels of the same length
struct Stereo {
    std::vector<float> l, r;
};

Stereo make_stereo(double seconds);
int frames(const Stereo& s);

// seeded noise, the same numbers every run
struct Noise {
    uint32_t state;
};
float white(Noise& n); // uniform in [-1, 1)

// oscillators take a phase in cycles [0, 1) and its increment per sample
float saw(double phase, double inc);
float pulse(double phase, double inc, double width);
float tri(double phase);

// attack, decay, sustain level and release in seconds; the gate closes at `hold`
struct Adsr {
    double a, d, s, r;
};
float adsr(const Adsr& e, double t, double hold);

// trapezoidal state variable filter; the cutoff may move from one sample to the next
struct Svf {
    double ic1 = 0, ic2 = 0;
};
struct SvfOut {
    float low, band, high;
};
SvfOut svf(Svf& f, float in, double cutoff, double q);

// a stereo echo: each repeat crosses to the other side, `feedback` of the one before
void echo(Stereo& s, double delay, double feedback, double wet);

// the instruments the note data names; the drums, from kick on, ignore pitch and length
enum class Inst {
    lead,    // pulse lead with vibrato, the race melody
    bass,    // filtered saw, plucked
    stab,    // detuned saw chord stab
    pad,     // soft detuned saw held chord
    arp,     // short square pluck
    bell,    // two-operator FM bell
    brass,   // saw with an opening filter
    whistle, // sine with vibrato, a breathy top line
    kick,    // sine dropping in pitch
    snare,   // noise and tone
    hat,     // short high noise
    ohat,    // open hat
    clap,    // three quick noise bursts
    cymbal,  // long bright noise
    tom,     // pitched sine drum
};

// play one note: start and held length in seconds, MIDI pitch, volume 0..1, pan -1..1
void play(Stereo& out, Inst inst, double start, double hold, int pitch, float vol, float pan,
          Noise& noise);

double midi_hz(double pitch);

// fold everything past `loop_frames` back onto the start, then cut to that length
void wrap_tail(Stereo& s, int loop_frames);

// scale to an RMS level, then bend the few peaks above `ceiling` smoothly under it (dBFS)
void level(Stereo& s, double rms_db, double ceiling_db);

// short fades in and out so the sound starts and ends at rest
void fade(Stereo& s, double in_seconds, double out_seconds);
