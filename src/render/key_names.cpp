// Shortening key names until a line of them fits.

#include "render/key_names.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int LONGEST = 24; // characters: more than any key name SDL gives
constexpr int FEWEST  = 3;  // a name is cut to no fewer characters than this, its "." included

// words of SDL's names and their short forms, tried before a name is cut
struct Shorter {
    const char* word;
    const char* as;
};
constexpr Shorter SHORTER[] = {
    {"Keypad ", "KP "}, // "Keypad MemSubtract" and the keypad's other keys
};

bool continues(char c) { return (c & 0xc0) == 0x80; } // a UTF-8 sequence's later byte

int characters(const std::string& s) {
    return int(std::count_if(s.begin(), s.end(), [](char c) { return !continues(c); }));
}

// the first `n` characters of `s`
std::string first_characters(const std::string& s, int n) {
    size_t end = 0;
    for (int seen = 0; end < s.size(); end++) {
        if (!continues(s[end]) && seen++ == n) break;
    }
    return s.substr(0, end);
}

} // namespace

std::string key_name(SDL_Keycode key, int most) {
    std::string name = SDL_GetKeyName(key);
    if (characters(name) <= most) return name;
    for (const Shorter& s : SHORTER)
        if (size_t at = name.find(s.word); at != name.npos)
            name.replace(at, std::char_traits<char>::length(s.word), s.as);
    if (characters(name) <= most) return name;
    std::string cut = first_characters(name, std::max(most, FEWEST) - 1);
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + ".";
}

std::string fit_key_names(std::initializer_list<KeyLine> forms, TTF_Font* font, int room) {
    std::vector<std::string> tried(forms.size()); // each form's line at the last `most`
    std::string line;
    for (int most = LONGEST; most >= FEWEST; most--)
        for (size_t f = 0; f < forms.size(); f++) {
            line = forms.begin()[f](most);
            if (line == tried[f]) continue; // no name was longer than `most`: measured already
            tried[f] = line;
            int w = 0, h = 0;
            if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0 || w <= room) return line;
        }
    return line;
}
