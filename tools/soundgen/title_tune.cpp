// The menus' tune: eight bars in F major at 112 beats a minute, a whistled line over bells, pads
// and a soft beat; its last bar leads back into its first and every tail is folded onto the
// start, so it repeats without a seam.

#include <array>

#include "score.h"
#include "sounds.h"

namespace {

constexpr double BPM = 112.0;
constexpr double BAR = 4 * 60.0 / BPM; // seconds

struct Chord {
    int root;                // bass pitch
    std::array<int, 3> keys; // voicing around middle C
};
constexpr Chord F  = {41, {60, 65, 69}}; // C F  A
constexpr Chord Dm = {38, {62, 65, 69}}; // D F  A
constexpr Chord Bb = {46, {62, 65, 70}}; // D F  Bb
constexpr Chord C  = {36, {60, 64, 67}}; // C E  G
constexpr Chord Am = {45, {60, 64, 69}}; // C E  A

struct Bar {
    const Chord& chord;
    const char* tune; // eight steps a bar
    const char* kick; // sixteen steps a bar, as the snare and hats
    const char* snare;
};

constexpr const char* K_SOFT = "K.......k.......";
constexpr const char* K_TURN = "K.......k...k.k.";
constexpr const char* S_SOFT = "....c.......c...";
constexpr const char* S_TURN = "....c.......c.ss";

constexpr Bar SONG[] = {
    {F, "C5 - F5 - A5 - G5 F5", K_SOFT, S_SOFT},
    {Dm, "A5 - - - F5 - D5 -", K_SOFT, S_SOFT},
    {Bb, "D5 - F5 - Bb5 - A5 G5", K_SOFT, S_SOFT},
    {C, "G5 - - - E5 - C5 -", K_SOFT, S_SOFT},
    {F, "C5 - F5 - A5 - C6 -", K_SOFT, S_SOFT},
    {Am, "E6 - - - C6 - A5 -", K_SOFT, S_SOFT},
    {Bb, "Bb5 - A5 - G5 - F5 D5", K_SOFT, S_SOFT},
    {C, "E5 - - - G5 - - -", K_TURN, S_TURN}, // back into the first bar
};
constexpr int BARS = int(sizeof SONG / sizeof SONG[0]);

constexpr const char* BASS_LINE = "0 - 7 - 12 - 7 -"; // root, fifth, octave
constexpr const char* ARPEGGIO  = "x1 x2 x3 x4 x3 x2 x1 x2 x3 x4 x3 x2 x1 x2 x3 x2";
constexpr const char* HATS      = "..h...h...h...h.";

constexpr Part WHISTLE = {Inst::whistle, 0.55f, 0.1f};
constexpr Part BELL    = {Inst::bell, 0.3f, -0.3f};
constexpr Part BASS    = {Inst::bass, 0.7f, 0.0f};
constexpr Part ARP     = {Inst::arp, 0.35f, 0.35f};
constexpr Part PAD     = {Inst::pad, 0.75f, 0.0f};

// the chord's tones, `shift` semitones up, for a line on x
Line on_chord(const Chord& c, double start, double step, int shift) {
    Line at{.start = start, .step = step};
    for (int p : c.keys)
        at.chord.push_back(p + shift);
    return at;
}

} // namespace

Stereo make_title_tune() {
    LoopTake take     = start_loop(BARS * BAR, 4.0); // tails of up to 4 s folded onto the start
    Stereo& dry       = take.dry;
    Stereo& echo_send = take.echo_send;
    Noise noise{0x7171e};
    for (int b = 0; b < BARS; b++) {
        const Bar& bar = SONG[b];
        double t       = b * BAR;
        Line sung{.start = t, .step = BAR / 8, .gate = 0.95};
        play_line(echo_send, bar.tune, WHISTLE, sung, noise);
        sung.transpose = 12;
        play_line(echo_send, bar.tune, BELL, sung, noise);
        Line low{.start = t, .step = BAR / 8, .base = bar.chord.root, .gate = 0.8};
        play_line(dry, BASS_LINE, BASS, low, noise);
        play_line(echo_send, ARPEGGIO, ARP, on_chord(bar.chord, t, BAR / 16, 12), noise);
        Line held = on_chord(bar.chord, t, BAR, 0);
        held.gate = 1.0;
        play_line(dry, "x", PAD, held, noise);
        Line beat{.start = t, .step = BAR / 16};
        play_drums(dry, bar.kick, 0.7f, beat, noise);
        play_drums(dry, bar.snare, 0.45f, beat, noise);
        play_drums(dry, HATS, 0.4f, beat, noise);
    }
    return finish_loop(take, 3 * BAR / 16, 0.35, 0.3); // a dotted eighth
}
