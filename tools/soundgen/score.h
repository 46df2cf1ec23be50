// Note data as text: a line is a run of steps, each a note, a chord, a tie or a rest, and a
// drum line is one character per step. These play the lines into a stereo buffer.
#pragma once

#include <vector>

#include "synth.h"

// who plays a line and where they stand
struct Part {
    Inst inst;
    float vol; // 0..1
    float pan; // -1 left .. 1 right
};

// Steps are separated by spaces; '|' marks bars for the reader and is skipped.
//   C5, F#4, Bb3     a note (C4 is middle C)
//   D4+F#4+A4        notes sounding together
//   7, -5            semitones above `base`
//   x, x1 .. x4      all of `chord`, or its first to third tone, x4 the first an octave up
//   -                the note before holds on
//   .                rest
struct Line {
    double start;                  // seconds
    double step;                   // seconds per step
    int base               = 0;    // pitch the numbers count from
    std::vector<int> chord = {};   // the tones x stands for
    double gate            = 0.85; // part of its length a note is held
    double swing           = 0.0;  // part of a step the off steps come late
    int transpose          = 0;    // semitones every note is moved up
};

void play_line(Stereo& out, const char* text, const Part& part, const Line& at, Noise& noise);

// Drum lines, one step per character (spaces and '|' skipped), capitals accented:
//   k kick, s snare, c clap, h hat, o open hat, x cymbal, t m l high, middle and low tom
void play_drums(Stereo& out, const char* text, float vol, const Line& at, Noise& noise);

// the number of steps a line or a drum line holds
int line_steps(const char* text);
int drum_steps(const char* text);
