// The game's messages, each after its name on a line of its own.

#include "platform/say.h"

#include <SDL.h>

std::string said_line(const std::string& line) { return "tolvo-racer: " + line + "\n"; }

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
