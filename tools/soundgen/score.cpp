// Reads note data written as text and plays it: steps of notes, chords, ties and rests for
// the pitched parts, one character a step for the drums.

#include "score.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

struct Token {
    std::string text;
    int steps; // how many steps it lasts, counting the ties after it
};

std::vector<std::string> split(const char* text) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* c = text;; c++) {
        if (*c == 0 || std::isspace(static_cast<unsigned char>(*c)) || *c == '|') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (*c == 0) break;
        } else {
            cur += *c;
        }
    }
    return out;
}

// semitones of the letters C D E F G A B above C
constexpr int LETTER[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G

// one note name such as "F#4" or "Bb3", or a number of semitones above base
int pitch_of(const std::string& s, const Line& at) {
    if (s[0] >= 'A' && s[0] <= 'G') {
        int p    = LETTER[s[0] - 'A'];
        size_t i = 1;
        if (i < s.size() && s[i] == '#') p++, i++;
        if (i < s.size() && s[i] == 'b') p--, i++;
        int octave = std::atoi(s.c_str() + i);
        return 12 * (octave + 1) + p;
    }
    return at.base + std::atoi(s.c_str());
}

// every pitch a step sounds
std::vector<int> pitches(const std::string& s, const Line& at) {
    if (s == "x") return at.chord;
    if (s[0] == 'x') {
        int k = s[1] - '1';
        return {at.chord[k % 3] + 12 * (k / 3)};
    }
    std::vector<int> out;
    size_t from = 0;
    while (from <= s.size()) {
        size_t plus = s.find('+', from);
        if (plus == std::string::npos) plus = s.size();
        out.push_back(pitch_of(s.substr(from, plus - from), at));
        from = plus + 1;
    }
    return out;
}

double step_time(const Line& at, int k) {
    return at.start + at.step * (k + (k % 2 == 1 ? at.swing : 0.0));
}

} // namespace

int line_steps(const char* text) { return int(split(text).size()); }

int drum_steps(const char* text) {
    int n = 0;
    for (const char* c = text; *c; c++)
        n += *c != ' ' && *c != '|';
    return n;
}

void play_line(Stereo& out, const char* text, const Part& part, const Line& at, Noise& noise) {
    std::vector<std::string> steps = split(text);
    for (size_t k = 0; k < steps.size(); k++) {
        if (steps[k] == "-" || steps[k] == ".") continue;
        size_t end = k + 1;
        while (end < steps.size() && steps[end] == "-")
            end++;
        double t0   = step_time(at, int(k));
        double hold = (step_time(at, int(end)) - t0) - at.step * (1.0 - at.gate);
        for (int p : pitches(steps[k], at))
            play(out, part.inst, t0, hold, p + at.transpose, part.vol, part.pan, noise);
    }
}

void play_drums(Stereo& out, const char* text, float vol, const Line& at, Noise& noise) {
    struct Kit {
        char key;
        Inst inst;
        int pitch;
        float pan;
    };
    constexpr Kit KIT[] = {
        {'k', Inst::kick, 0, 0.0f},    // kick
        {'s', Inst::snare, 0, 0.05f},  // snare
        {'c', Inst::clap, 0, -0.1f},   // clap
        {'h', Inst::hat, 0, 0.3f},     // closed hat
        {'o', Inst::ohat, 0, 0.3f},    // open hat
        {'x', Inst::cymbal, 0, -0.3f}, // cymbal
        {'t', Inst::tom, 50, 0.35f},   // high tom
        {'m', Inst::tom, 45, 0.0f},    // middle tom
        {'l', Inst::tom, 40, -0.35f},  // low tom
    };
    int k = 0;
    for (const char* c = text; *c; c++) {
        if (*c == ' ' || *c == '|') continue;
        char key = char(std::tolower(static_cast<unsigned char>(*c)));
        float v  = std::isupper(static_cast<unsigned char>(*c)) ? vol : 0.7f * vol;
        for (const Kit& d : KIT)
            if (d.key == key) play(out, d.inst, step_time(at, k), 0.0, d.pitch, v, d.pan, noise);
        k++;
    }
}
