// What the game says: one line each, after the game's name, on stderr (or the stream given), and
// the lines only TOLVO_VERBOSE=1 asks for. Every message of the game goes out through here; a
// port that has no stderr replaces this file and says them its own way.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// "tolvo-racer: LINE\n", as the lines below are said (for a line written where stdio cannot be).
// A control character in LINE (a newline in a file's name, say) is shown as a C escape ("\n",
// "\t", "\x1b"): each line stays one line, and holds nothing a terminal would act on.
std::string said_line(const std::string& line);

// "tolvo-racer: LINE" on stderr, or on `to`
void say(const std::string& line);
void say_to(std::FILE* to, const std::string& line);
// each of `lines` in turn
void say_all(const std::vector<std::string>& lines);

// TOLVO_VERBOSE=1 asks for the lines below
bool verbose();
// `line` said when verbose()
void say_verbose(const std::string& line);
