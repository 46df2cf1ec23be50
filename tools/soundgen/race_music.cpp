// The race music: 36 bars in D major at 152 beats a minute, intro, A, B, breakdown, A' and a
// turnaround that leads back into the intro, so it repeats without a seam.

#include <array>

#include "score.h"
#include "sounds.h"

namespace {

constexpr double BPM = 152.0;
constexpr double BAR = 4 * 60.0 / BPM; // seconds

struct Chord {
    int root;                // bass pitch
    std::array<int, 3> keys; // voicing around middle C
};
constexpr Chord D   = {38, {62, 66, 69}}; // D  F# A
constexpr Chord A   = {45, {61, 64, 69}}; // C# E  A
constexpr Chord Bm  = {47, {62, 66, 71}}; // D  F# B
constexpr Chord G   = {43, {62, 67, 71}}; // D  G  B
constexpr Chord Fsm = {42, {61, 66, 69}}; // C# F# A
constexpr Chord Em  = {40, {64, 67, 71}}; // E  G  B

// melody, eight steps a bar: M_ and the section and bar it belongs to
constexpr const char* M_A1  = "A4 D5 F#5 - E5 D5 E5 F#5"; // the hook
constexpr const char* M_A2  = "E5 - C#5 - A4 - . .";
constexpr const char* M_A3  = "B4 D5 F#5 - A5 - F#5 D5";
constexpr const char* M_A4  = "G5 - F#5 - E5 - D5 E5";
constexpr const char* M_A6  = "A5 - G5 F#5 E5 - C#5 E5";
constexpr const char* M_A7  = "D5 - B4 - D5 E5 F#5 G5";
constexpr const char* M_A8  = "A5 - - - . . . .";      // rest before B
constexpr const char* M_A8b = "A5 - - - C#6 - E6 -";   // leads on into the turnaround
constexpr const char* M_B1  = "D5 . D5 G5 - . F#5 G5"; // B answers off the beat
constexpr const char* M_B2  = "A5 - E5 - . C#5 E5 A5";
constexpr const char* M_B3  = "C#6 - A5 - F#5 - A5 -";
constexpr const char* M_B4  = "B5 - - - A5 - F#5 -";
constexpr const char* M_B5  = "G5 - B5 - D6 - B5 G5";
constexpr const char* M_B6  = "A5 - C#6 - E6 - C#6 A5";
constexpr const char* M_B7  = "D6 - C#6 - B5 - A5 -";
constexpr const char* M_B8  = "C#6 - - - E5 - - -";
constexpr const char* M_K1  = "F#5 - - - - - D5 -"; // breakdown, long notes
constexpr const char* M_K2  = "B4 - - - - - D5 -";
constexpr const char* M_K3  = "A5 - - - - - F#5 -";
constexpr const char* M_K4  = "E5 - - - - - - -";
constexpr const char* M_T1  = "E5 G5 B5 - G5 E5 G5 B5"; // turnaround climbs
constexpr const char* M_T2  = "D6 - B5 - G5 - B5 D6";
constexpr const char* M_T3  = "C#6 - - - A5 - E5 -";
constexpr const char* M_T4  = "A4 - - - . . . .";

// bass, eight steps a bar, semitones above the chord's root
constexpr const char* B_ROOT  = "0 . 0 . 0 . 0 .";     // intro pulse
constexpr const char* B_PUMP  = "0 12 0 12 0 12 0 12"; // octaves
constexpr const char* B_SYNC  = "0 - . 0 12 . 7 -";    // pushes against the beat
constexpr const char* B_LONG  = "0 - - - - - - -";     // held under the breakdown
constexpr const char* B_WALK  = "0 7 12 7 0 7 12 7";   // root, fifth, octave
constexpr const char* B_DRIVE = "0 0 12 0 7 0 12 7";

// accompaniment on the chord's tones
struct Keys {
    Part part;
    int steps;        // steps a bar
    const char* line; // x is the chord, x1 to x4 its tones
    int shift;        // semitones up
    bool echo;        // sent through the echo
};
constexpr const char* ARP_UP_DOWN = "x1 x2 x3 x4 x3 x2 x1 x2 x3 x4 x3 x2 x1 x2 x3 x4";

constexpr Keys ARPS    = {{Inst::arp, 0.45f, 0.4f}, 16, ARP_UP_DOWN, 12, true};
constexpr Keys OFFBEAT = {{Inst::stab, 0.8f, -0.2f}, 8, ". x . x . x . x", 0, false};
constexpr Keys PUSH    = {{Inst::stab, 0.8f, -0.2f}, 8, "x - . x - . x .", 0, false};
constexpr Keys PADS    = {{Inst::pad, 0.7f, 0.0f}, 1, "x", 0, false};
constexpr Keys BELLS   = {{Inst::bell, 0.45f, 0.3f}, 8, "x1 x3 x4 x3 x2 x3 x4 x3", 12, true};

// drums, sixteen steps a bar
constexpr const char* K_NONE  = "................";
constexpr const char* K_FOUR  = "K...k...K...k...";
constexpr const char* K_DRIVE = "K...k...K...k.k.";
constexpr const char* K_SYNC  = "K..k..k...K..k..";
constexpr const char* K_HALF  = "K.........k.....";
constexpr const char* K_FILL  = "K...k...K.k.K.k.";
constexpr const char* S_NONE  = "................";
constexpr const char* S_BACK  = "....S.......S...";
constexpr const char* S_GHOST = "....S.......S..s";
constexpr const char* S_CLAP  = "....C.......C...";
constexpr const char* S_CLAP1 = "............c...";
constexpr const char* S_ROLL  = "....S...s.s.SsSS";
constexpr const char* S_BUILD = "s...s...s.s.ssSS";
constexpr const char* S_TOMS  = "....S...tt.mm.ll";
constexpr const char* H_8     = "h.h.h.h.h.h.h.h.";
constexpr const char* H_X8    = "X.h.h.h.h.h.h.h.";
constexpr const char* H_OFF   = "..o...o...o...o.";
constexpr const char* H_XOFF  = "X.o...o...o...o.";
constexpr const char* H_16    = "hhHhhhHhhhHhhhHh";
constexpr const char* H_X16   = "XhHhhhHhhhHhhhHh";
constexpr const char* H_SOFT  = "..h...h...h...h.";

struct Bar {
    const Chord& chord;
    const char* tune;  // melody, or nullptr
    Inst voice;        // who sings it
    bool bell;         // the bell doubles it an octave up
    const char* bass;  // bass line on the chord's root
    const Keys* keys;  // accompaniment, or nullptr
    const Keys* keys2; // a second one, or nullptr
    const char* kick;  // the drum lines
    const char* snare;
    const char* hats;
};

constexpr Inst LD = Inst::lead;
constexpr Inst WH = Inst::whistle;

constexpr Bar SONG[] = {
    {D, nullptr, LD, false, B_ROOT, &ARPS, nullptr, K_FOUR, S_NONE, H_X8}, // intro
    {D, nullptr, LD, false, B_ROOT, &ARPS, nullptr, K_FOUR, S_NONE, H_8},
    {G, nullptr, LD, false, B_PUMP, &ARPS, nullptr, K_FOUR, S_BACK, H_8},
    {A, nullptr, LD, false, B_PUMP, &ARPS, nullptr, K_FILL, S_ROLL, H_8},
    {D, M_A1, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_XOFF}, // A
    {A, M_A2, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_OFF},
    {Bm, M_A3, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_OFF},
    {G, M_A4, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_OFF},
    {D, M_A1, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_XOFF},
    {A, M_A6, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_OFF},
    {G, M_A7, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FOUR, S_BACK, H_OFF},
    {A, M_A8, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FILL, S_ROLL, H_OFF},
    {G, M_B1, LD, false, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_X16}, // B
    {A, M_B2, LD, false, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_16},
    {Fsm, M_B3, LD, false, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_16},
    {Bm, M_B4, LD, false, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_16},
    {G, M_B5, LD, true, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_X16},
    {A, M_B6, LD, true, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_16},
    {Bm, M_B7, LD, true, B_SYNC, &PUSH, &PADS, K_SYNC, S_CLAP, H_16},
    {A, M_B8, LD, true, B_SYNC, &PUSH, &PADS, K_FILL, S_TOMS, H_16},
    {Bm, M_K1, WH, false, B_LONG, &BELLS, &PADS, K_NONE, S_CLAP1, H_SOFT}, // breakdown
    {G, M_K2, WH, false, B_LONG, &BELLS, &PADS, K_NONE, S_CLAP1, H_SOFT},
    {D, M_K3, WH, false, B_LONG, &BELLS, &PADS, K_NONE, S_CLAP1, H_SOFT},
    {A, M_K4, WH, false, B_LONG, &BELLS, &PADS, K_HALF, S_BUILD, H_8},
    {D, M_A1, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_X16}, // A'
    {A, M_A2, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_16},
    {Bm, M_A3, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_16},
    {G, M_A4, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_16},
    {D, M_A1, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_X16},
    {A, M_A6, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_16},
    {G, M_A7, LD, true, B_WALK, &OFFBEAT, &ARPS, K_DRIVE, S_GHOST, H_16},
    {A, M_A8b, LD, true, B_WALK, &OFFBEAT, &ARPS, K_FILL, S_ROLL, H_16},
    {Em, M_T1, LD, false, B_DRIVE, &PUSH, nullptr, K_DRIVE, S_BACK, H_XOFF}, // turnaround
    {G, M_T2, LD, false, B_DRIVE, &PUSH, nullptr, K_DRIVE, S_BACK, H_OFF},
    {A, M_T3, LD, false, B_DRIVE, &PUSH, nullptr, K_DRIVE, S_BACK, H_OFF},
    {A, M_T4, LD, false, B_PUMP, &OFFBEAT, nullptr, K_FILL, S_TOMS, H_8},
};
constexpr int BARS = int(sizeof SONG / sizeof SONG[0]);

constexpr Part LEAD    = {Inst::lead, 0.75f, 0.1f};
constexpr Part WHISTLE = {Inst::whistle, 0.6f, 0.1f};
constexpr Part BELL    = {Inst::bell, 0.3f, -0.35f};
constexpr Part BASS    = {Inst::bass, 0.85f, 0.0f};

void play_keys(Stereo& out, const Keys& k, const Chord& c, double start, Noise& noise) {
    Line at{.start = start, .step = BAR / k.steps};
    for (int p : c.keys)
        at.chord.push_back(p + k.shift);
    play_line(out, k.line, k.part, at, noise);
}

} // namespace

Stereo make_race_music() {
    LoopTake take     = start_loop(BARS * BAR, 4.0); // tails of up to 4 s folded onto the start
    Stereo& dry       = take.dry;
    Stereo& echo_send = take.echo_send;
    Noise noise{0x5eab1de};
    for (int b = 0; b < BARS; b++) {
        const Bar& bar = SONG[b];
        double t       = b * BAR;
        if (bar.tune) {
            bool whistle = bar.voice == Inst::whistle;
            Line at{.start = t, .step = BAR / 8, .gate = whistle ? 0.97 : 0.85};
            play_line(echo_send, bar.tune, whistle ? WHISTLE : LEAD, at, noise);
            at.transpose = 12;
            if (bar.bell) play_line(echo_send, bar.tune, BELL, at, noise);
        }
        Line low{.start = t, .step = BAR / 8, .base = bar.chord.root, .gate = 0.7};
        play_line(dry, bar.bass, BASS, low, noise);
        for (const Keys* k : {bar.keys, bar.keys2})
            if (k) play_keys(k->echo ? echo_send : dry, *k, bar.chord, t, noise);
        Line beat{.start = t, .step = BAR / 16};
        play_drums(dry, bar.kick, 0.95f, beat, noise);
        play_drums(dry, bar.snare, 0.8f, beat, noise);
        play_drums(dry, bar.hats, 0.6f, beat, noise);
    }
    return finish_loop(take, 3 * BAR / 16, 0.38, 0.35); // a dotted eighth
}
