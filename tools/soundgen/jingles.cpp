// The four goal tunes, each its own key, tempo, rhythm and band, and each ending in silence:
// a square-wave fanfare, a swung brass shout, a bell waltz and a whistled rock ending.

#include <algorithm>

#include "score.h"
#include "sounds.h"

namespace {

struct Voice {
    Part part;
    bool kit;          // a drum line, one character a step
    int per_beat;      // steps a beat
    const char* notes; // nullptr ends the list
};

// abayo: G major, square plucks in octaves, a snare roll into cymbal hits
constexpr Voice ABAYO[] = {
    {{Inst::arp, 0.9f, -0.3f},
     false,
     2,
     "G4 B4 D5 G5 - D5 G5 B5 | A5 - F#5 D5 A5 - - - | G5 . G5 G5 D6 - - - | - -"},
    {{Inst::arp, 0.6f, 0.3f},
     false,
     2,
     "G5 B5 D6 G6 - D6 G6 B6 | A6 - F#6 D6 A6 - - - | G6 . G6 G6 D7 - - - | - -"},
    {{Inst::bass, 0.8f, 0.0f},
     false,
     2,
     "G2 - G3 - D3 - G2 - | D2 - D3 - F#2 - D2 - | G2 . G2 G2 G2 - - - | - -"},
    {{Inst::pad, 0.5f, 0.0f}, false, 1, "D4+G4+B4 - - - | D4+F#4+A4 - - - | D4+G4+B4 - - - | -"},
    {{Inst::kick, 1.0f, 0.0f}, true, 4, "K..kS..kK..kS.ss | K..kS..kK.k.SSSS | X...X.ssX"},
    {{Inst::hat, 0.6f, 0.0f}, true, 4, "h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h."},
    {},
};

// tonndemonai: B flat major swung, two brass lines, a walking bass, ride hats
constexpr Voice TONNDEMONAI[] = {
    {{Inst::brass, 0.8f, -0.25f},
     false,
     2,
     "F5 . D5 F5 . Bb5 - . | G5 F5 D5 C5 . D5 - . | C5 . Eb5 . D5 . C5 . | Bb5 - - -"},
    {{Inst::brass, 0.6f, 0.25f},
     false,
     2,
     "D5 . Bb4 D5 . F5 - . | Eb5 D5 Bb4 A4 . Bb4 - . | A4 . C5 . Bb4 . A4 . | D5+F5 - - -"},
    {{Inst::bass, 0.9f, 0.0f},
     false,
     2,
     "Bb2 - D3 - F3 - G3 - | Eb3 - Eb2 - F2 - F3 - | F2 - A2 - C3 - F2 - | Bb1 - - -"},
    {{Inst::kick, 1.0f, 0.0f}, true, 2, "K.S.K.S. | K.S.K.SS | K.S.KcSS | X"},
    {{Inst::hat, 0.7f, 0.0f}, true, 2, "ohhhohhh | ohhhohhh | ohhhohhh"},
    {},
};

// oyaku: E major, a waltz of bell arpeggios over held chords, no drums but a last cymbal
constexpr Voice OYAKU[] = {
    {{Inst::bell, 1.0f, 0.2f},
     false,
     2,
     "B5 G#5 E5 G#5 B5 E6 | C#6 A5 F#5 A5 C#6 F#6 | D#6 B5 F#5 A5 D#6 - | E6 - -"},
    {{Inst::pad, 0.9f, -0.2f},
     false,
     2,
     "E4+G#4+B4 - - - - - | A4+C#5+E5 - - - - - | B3+D#4+F#4+A4 - - - - - | E4+G#4+B4 - -"},
    {{Inst::bass, 0.55f, 0.0f}, false, 2, "E2 - - . . . | A2 - - . . . | B2 - - . . . | E2 - -"},
    {{Inst::cymbal, 0.35f, 0.0f}, true, 2, "...... | ...... | ...... | x"},
    {},
};

// jyaane: A minor turning to A major at the end, a whistle over pounding bass and toms
constexpr Voice JYAANE[] = {
    {{Inst::whistle, 0.9f, 0.15f},
     false,
     2,
     "E5 A5 - C6 - B5 A5 E5 | D5 G5 - B5 - A5 G5 D5 | C5 F5 - A5 G#5 - B5 - | C#6 - - -"},
    {{Inst::bass, 0.85f, 0.0f},
     false,
     2,
     "A2 A2 A3 A2 A2 A3 A2 A3 | G2 G2 G3 G2 G2 G3 G2 G3 | F2 F2 F3 F2 E2 E2 E3 E2 | A1 - - -"},
    {{Inst::pad, 0.6f, -0.3f},
     false,
     2,
     ". . . . . . . . | . . . . . . . . | . . . . . . . . | C#4+E4+A4 - - -"},
    {{Inst::kick, 1.0f, 0.0f},
     true,
     4,
     "K.k.K.k.K.k.K.k. | K.k.K.k.K.k.K.k. | K.k.K.k.K...K... | X"},
    {{Inst::snare, 0.9f, 0.0f}, true, 4, "....S.......S... | ....S.......S..S | ....S...tttmmmll"},
    {},
};

struct Jingle {
    const Voice* voices; // up to an empty entry
    double bpm;
    double swing;      // part of a step the off steps come late
    double echo_beats; // echo delay
    double echo_wet;
};

constexpr Jingle JINGLE[JINGLES] = {
    {ABAYO, 170, 0.0, 0.75, 0.25},      // bright and quick
    {TONNDEMONAI, 144, 0.33, 0.5, 0.2}, // swung
    {OYAKU, 120, 0.0, 1.5, 0.3},        // three to the bar
    {JYAANE, 150, 0.0, 0.5, 0.2},       // driving rock
};

constexpr double RING    = 1.3; // seconds after the last step for the notes to die away
constexpr double SILENCE = 0.3; // seconds of nothing at the very end

} // namespace

Stereo make_jingle(int which) {
    const Jingle& j = JINGLE[which];
    double beat     = 60.0 / j.bpm;
    double length   = 0;
    for (const Voice* v = j.voices; v->notes; v++) {
        int steps = v->kit ? drum_steps(v->notes) : line_steps(v->notes);
        length    = std::max(length, steps * beat / v->per_beat);
    }
    Stereo out = make_stereo(length + RING + SILENCE);
    Noise noise{0x90a1u + uint32_t(which)};
    for (const Voice* pv = j.voices; pv->notes; pv++) {
        const Voice& v = *pv;
        Line at{.start = 0.0, .step = beat / v.per_beat, .swing = v.per_beat == 2 ? j.swing : 0};
        if (v.kit)
            play_drums(out, v.notes, v.part.vol, at, noise);
        else
            play_line(out, v.notes, v.part, at, noise);
    }
    echo(out, j.echo_beats * beat, 0.3, j.echo_wet);
    int keep = frames(out) - int(SILENCE * RATE);
    out.l.resize(keep);
    out.r.resize(keep);
    fade(out, 0.002, 0.5);
    level(out, TUNE_RMS_DB, CEILING_DB);
    out.l.resize(keep + int(SILENCE * RATE), 0.0f);
    out.r.resize(keep + int(SILENCE * RATE), 0.0f);
    return out;
}
