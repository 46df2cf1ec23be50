// The game's messages, each after its name on a line of its own.

#include "system/say.h"

#include <SDL.h>

namespace {

// the control characters with an escape of their own; the others are shown as \xHH
constexpr struct {
    char c;
    const char* shown;
} NAMED_ESCAPES[] = {
    {'\a', "\\a"}, {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"},
    {'\v', "\\v"}, {'\f', "\\f"}, {'\r', "\\r"},
};
constexpr char HEX[] = "0123456789abcdef";

// `text` with each control character written as its escape
std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) { // bytes of UTF-8 names are shown as they are
            shown += c;
            continue;
        }
        const char* named = nullptr;
        for (const auto& e : NAMED_ESCAPES)
            if (e.c == c) named = e.shown;
        shown += named ? std::string(named) : std::string("\\x") + HEX[u >> 4] + HEX[u & 15];
    }
    return shown;
}

} // namespace

std::string said_line(const std::string& line) { return "tolvo-racer: " + printable(line) + "\n"; }

void say_to(std::FILE* to, const std::string& line) { std::fputs(said_line(line).c_str(), to); }

void say(const std::string& line) { say_to(stderr, line); }

void say_all(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        say(line);
}

bool verbose() {
    const char* v = SDL_getenv("TOLVO_VERBOSE");
    return v && SDL_strcmp(v, "1") == 0;
}

void say_verbose(const std::string& line) {
    if (verbose()) say(line);
}
